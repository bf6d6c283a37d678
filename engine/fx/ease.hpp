#pragma once

#include <functional>

namespace engine {

// Maps linear progress t in 0..1 to eased progress.
using EaseFunction = std::function<double(double)>;

// Easing curves. The in-out forms and the named outs follow the formulas the game's timing was
// tuned with; the rest are the usual Penner curves. Some do not hit 0 and 1 exactly at the ends
// (expo, elastic): a tween's last update sets the end value itself.
namespace Ease {

double linear(double t);

double quadIn(double t);
double quadOut(double t);
double quadInOut(double t);

double cubeIn(double t);
double cubeOut(double t);
double cubeInOut(double t);

double quartIn(double t);
double quartOut(double t);
double quartInOut(double t);

double quintIn(double t);
double quintOut(double t);
double quintInOut(double t);

double sineIn(double t);
double sineOut(double t);
double sineInOut(double t);

double expoIn(double t);
double expoOut(double t);
double expoInOut(double t);

double circIn(double t);
double circOut(double t);
double circInOut(double t);

double backIn(double t);
double backOut(double t);
double backInOut(double t);

// Amplitude 1, period 0.4.
double elasticIn(double t);
double elasticOut(double t);
double elasticInOut(double t);

double bounceIn(double t);
double bounceOut(double t);
double bounceInOut(double t);

} // namespace Ease
} // namespace engine
