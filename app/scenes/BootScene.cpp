/*
 * Sets up the boot world in dependency-free steps: run-long services first, the scene's own
 * FirebasePush object last. Each service is looked up before it is made, while the FirebasePush
 * object is made on every call. EnsureReceiver does the lookup and creation for the objects that
 * are called by name.
 */
#include "app/scenes/BootScene.h"

#include "app/scenes/GameSounds.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "platform/FirebasePush.h"
#include "platform/IOSCallBack.h"
#include "platform/IOSSDKCore.h"
#include "platform/KeepAcrossScenes.h"
#include "platform/PushNotification.h"
#include "platform/SocketManager.h"
#include "platform/SystemCallback.h"

namespace app {
namespace {

// A receiver of calls by name, on an object of the name the native part calls.
template <class Receiver>
engine::SceneObject* EnsureReceiver(engine::World& world, const char* name) {
    // Null means that a receiver of this type already exists, not that making one failed.
    if (world.FindObjectOfType<Receiver>() != nullptr) return nullptr;
    engine::SceneObject& obj = world.CreateObject(name);
    obj.AddComponent<Receiver>();
    obj.AddComponent<platform::KeepAcrossScenes>();
    return &obj;
}

}  // namespace

void BuildBootScene(engine::World& world) {
    if (!world.FindService<engine::Audio>()) engine::Audio::Install(world);
    EnsureSoundService(world);
    if (!platform::SocketManager::instance)
        world.CreateObject("SocketManager").AddComponent<platform::SocketManager>();
    EnsureReceiver<platform::SystemCallback>(world, platform::SystemCallback::kObjectName);
    // IOSSDKCore joins only a newly made object, so a surviving receiver does not get a second
    // one.
    if (engine::SceneObject* ios =
            EnsureReceiver<platform::IOSCallBack>(world, platform::IOSCallBack::kObjectName))
        ios->AddComponent<platform::IOSSDKCore>();

    engine::SceneObject& boot = world.CreateObject("FirebasePush");
    boot.AddComponent<platform::FirebasePush>();
    boot.AddComponent<platform::PushNotification>();
}

}  // namespace app
