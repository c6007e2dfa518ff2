#pragma once
// Short vibrations and the system's wish for less motion, as the platform offers them: a phone's
// vibrator in a browser page (navigator.vibrate), the rumble of a gamepad on the desktop, nothing
// headless. The windowed backend installs itself while it runs; a test installs one that records.
// Whatever is installed, a call where the device cannot vibrate does nothing.

namespace engine {

class Haptics {
public:
    virtual ~Haptics() = default;
    /// Whether a vibration can be felt now (a phone, a gamepad with rumble plugged in).
    virtual bool CanVibrate() const { return false; }
    /// One pulse of `seconds` at `strength` (0..1, where the device can vary it).
    virtual void Vibrate(float seconds, float strength) {
        (void)seconds;
        (void)strength;
    }
    /// The system asks for reduced motion (a browser's prefers-reduced-motion); false where it cannot
    /// say.
    virtual bool PrefersReducedMotion() const { return false; }

    /// The installed haptics, or one that does nothing.
    static Haptics& Current();
    /// Installs `haptics` (null: back to nothing); the caller keeps it alive while installed.
    static void Install(Haptics* haptics);
};

}  // namespace engine
