#pragma once
// GameToSystem: the game's calls into the phone's native part. On the desktop there is no
// vibrator, so a vibration request is written to the log as a debug line (one per shot would
// flood the console); the switch in Common still gates it.
namespace platform {

class GameToSystem {
public:
    // Vibrates for that many milliseconds when vibration is switched on, else nothing.
    static void Vibrator(int milliseconds);
    // How many vibrations were requested (and let through by the switch) in this process.
    static int vibrationCount();
};

}  // namespace platform
