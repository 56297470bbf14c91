#include "shell/splash.h"

#include "data/data_manager.h"
#include "platform/engine/world.h"

namespace shell {

void Splash::Start() {
    data::DataManager* dm = data::DataManager::instance;
    if (dm) dm->LoadOrCreateSettings();
}

}  // namespace shell
