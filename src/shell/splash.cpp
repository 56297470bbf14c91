#include "shell/splash.h"

#include "data/data_manager.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"

namespace shell {

void Splash::Start() {
    data::DataManager* dm = data::DataManager::instance;
    if (!dm) return;
    if (world().prefs().HasKey("gameVer"))
        dm->LoadGame();
    else
        dm->SaveGame();
}

}  // namespace shell
