#pragma once
// How many pixels the picture is drawn with where the screen has more of them than the device can
// fill every frame (a browser page on a phone: 390x844 points at 3 pixels a point is 2.9 million).
// The game keeps laying out, drawing and reading touches in the screen's own pixels
// (Screen::Current()); only the picture's backing is smaller, and the page stretches it over the
// screen, so a change of step moves nothing the player touches.
//
// The backing starts at a budget: the screen's shape with at most about a million pixels and at most
// 1.5 pixels a point. When the frames' own work stays over the frame budget for about a second, the
// backing drops one step (1, 0.8, 0.65, 0.5 of the budget's size); after a calm while it climbs back
// one step, and waits twice as long before the next climb each time a climb had to be undone. A step
// never changes while a touch is held: a waiting change happens once it is let go.
namespace engine {

struct PixelSize {
    int width = 0, height = 0;
    bool operator==(const PixelSize&) const = default;
};

class RenderScale {
public:
    /// The backing at each step, as a share of the budget's width and height.
    static constexpr float kSteps[] = {1.0f, 0.8f, 0.65f, 0.5f};
    static constexpr int kStepCount = static_cast<int>(sizeof kSteps / sizeof kSteps[0]);

    struct Settings {
        long maxPixels = 1'000'000;
        float maxPixelsPerPoint = 1.5f;
        /// A frame whose own work takes longer is over budget.
        double frameBudgetMs = 12;
        /// Frames are judged in windows this long: half or more over budget drops a step, almost
        /// none over budget counts the window as calm.
        double windowSeconds = 1;
        /// Calm this long climbs a step; doubled (up to the longest) after each climb undone.
        double climbAfterSeconds = 5;
        double longestClimbWaitSeconds = 80;
    };

    RenderScale() = default;
    explicit RenderScale(const Settings& settings) : settings_(settings) {}

    /// The share of the screen's width and height the budget allows for `screen` pixels shown over
    /// `points` window points (never more than 1), and the backing it gives (the same shape).
    static double BudgetShare(PixelSize screen, PixelSize points, const Settings& settings);
    static PixelSize Budget(PixelSize screen, PixelSize points, const Settings& settings);
    /// The share and the backing at the current step.
    double Share(PixelSize screen, PixelSize points) const;
    PixelSize Backing(PixelSize screen, PixelSize points) const;

    /// Counts one frame's own work (milliseconds) ending at `now` (seconds, rising). True when the
    /// step changed with it.
    bool AddFrame(double workMs, double now, bool touching);

    int step() const { return step_; }
    float factor() const { return kSteps[step_]; }
    /// Holds the backing at `step` whatever the frames take (-1: adaptive again, from that step).
    void Pin(int step);
    bool pinned() const { return pinned_; }
    /// Steps taken so far, down and up.
    int changes() const { return changes_; }
    const Settings& settings() const { return settings_; }

private:
    /// Moves `by` steps (+1 down to fewer pixels, -1 up); true.
    bool Change(int by);

    Settings settings_{};
    int step_ = 0;
    bool pinned_ = false;
    int changes_ = 0;
    // The window being counted.
    double windowStart_ = -1;
    int frames_ = 0, overBudget_ = 0;
    bool wantDown_ = false;
    double calmSeconds_ = 0;
    double climbWait_ = -1;  // set from the settings on first use
    bool lastWasClimb_ = false;
};

}  // namespace engine
