#pragma once
// How often a view that follows the frames of the permanent mode is drawn:
// at most once per interval (a screen shows 50 to 60 pictures a second; a
// frame of 10 ms drawn each time would take a share of the time the unit
// could acquire in). What it shows is computed for every frame; a drawing
// asked for too soon is made at the end of the interval.
#include <chrono>

class TCadenceDessin {
public:
    using THorloge = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds intervalleParDefaut{20};

    explicit TCadenceDessin(std::chrono::milliseconds intervalle = intervalleParDefaut) : intervalle_(intervalle) {}

    // True when a drawing may be made at `t`, which is then counted as the
    // last one.
    bool permis(THorloge::time_point t)
    {
        if (dejaDessine_ && t - dernier_ < intervalle_)
            return false;
        dernier_ = t;
        dejaDessine_ = true;
        return true;
    }
    // How long after `t` the next drawing is allowed.
    std::chrono::milliseconds attente(THorloge::time_point t) const
    {
        if (!dejaDessine_)
            return std::chrono::milliseconds(0);
        const auto reste = intervalle_ - std::chrono::duration_cast<std::chrono::milliseconds>(t - dernier_);
        return reste.count() > 0 ? reste : std::chrono::milliseconds(0);
    }

private:
    std::chrono::milliseconds intervalle_;
    THorloge::time_point dernier_{};
    bool dejaDessine_ = false;
};
