#pragma once
// The shared services of both game modes: the event bus, the texts in the device's language, the
// sound service with its button helpers, the common flags, time helpers and configuration, and
// the pop-up window animation.
//
// Names: the bus's types live in namespace `Notification`, as the game names them; everything
// else lives in `services`. The game reaches these the way its components expect: the bus through
// `NotificationCenter::Default()`, the sound service through `SoundManager::instance` (a handle
// that reads as destroyed, never dangling), texts and helpers through static classes. These few
// process-wide pieces hold what the game keeps for the life of the process; each can be reset or
// given its own instance in tests (a private bus, Language::Unload, Common::SetClock).
#include "services/ArgumentNullError.h"
#include "services/common/CalendarManager.h"
#include "services/common/Clock.h"
#include "services/common/Common.h"
#include "services/common/CommonConfigs.h"
#include "services/common/DateTime.h"
#include "services/language/DeviceLanguage.h"
#include "services/language/Language.h"
#include "services/language/LanguageKey.h"
#include "services/notification/NotificationCenter.h"
#include "services/notification/NotificationKey.h"
#include "services/sound/BtnClickSound.h"
#include "services/sound/BtnShockAnim.h"
#include "services/sound/SoundManager.h"
#include "services/window/AdTipWindow.h"
#include "services/window/BaseWindow.h"
