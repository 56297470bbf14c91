#pragma once
// The first screen. Before its first frame it settles the player's settings: read them back when
// a previous run stored them ("gameVer" is present), otherwise store the defaults DataManager holds.
#include "platform/engine/component.h"

namespace shell {

class Splash : public engine::Component {
public:
    void Start() override;
    const char* TypeName() const override { return "Splash"; }
};

}  // namespace shell
