// The fight's main view and projection, built from the eased camera point alone so that the fight
// logic and the drawing agree on where things are on screen.
#include "match/match.h"

namespace {

// The eye stands this far in front of the eased point and this high above it, looking level along -z.
constexpr float Eye_Back = 550.0f;
constexpr float Eye_Height = 760.0f;
constexpr float Look_Ahead = 50.0f;
// A requested jolt has been shown, lifting the eye, while Camera_Jolt reads 2.
constexpr float Jolt_Lift = 100.0f;

} // namespace

void Fight_View_Projection(host::mat4& view, host::mat4& proj)
{
    const float lift = Camera_Jolt == 2 ? Jolt_Lift : 0.0f;
    const float y = lift + Camera_Eased.y + Eye_Height;
    const host::vec3 eye{Camera_Eased.x, y, Camera_Eased.z + Eye_Back};
    const host::vec3 target{Camera_Eased.x, y, Camera_Eased.z + Eye_Back - Look_Ahead};
    view = host::look_at_rh(eye, target, host::vec3{0.0f, 1.0f, 0.0f});
    proj = host::perspective_fov_rh(0.78539819f, 1.3333334f, 1.0f, 20000.0f);
}
