// Effect files: techniques of passes, each pass a GLSL vertex and fragment stage with render-state
// assignments, and parameters set by name. The text format is described in effect_format.md.
//
// On a device without GL (the recording device) the file is parsed and checked but no GLSL is
// compiled; passes then note their technique, pass and parameter values on the device instead.
#pragma once

#include "host/gfx/device.h"
#include "host/math.h"

#include <memory>
#include <string>
#include <string_view>

namespace host {

struct effect_error {
    int line = 0;          // 1-based line of the effect file; 0 when the fault has no line
    std::string message;

    std::string text() const; // "line 12: unknown state 'Foo'"
};

class effect {
public:
    // Parses the file and compiles its programs on `dev`, which must outlive the effect.
    // A file with an error gives null and fills `error` (the caller logs it).
    static std::unique_ptr<effect> create(gfx::device& dev, std::string_view source,
                                          effect_error* error = nullptr);
    ~effect();
    effect(const effect&) = delete;
    effect& operator=(const effect&) = delete;

    // The first technique of the file is current until another is chosen. False (and the current
    // one kept) when the file has no technique of that name.
    bool set_technique(std::string_view name);
    const std::string& technique() const;

    // Parameters by name; a name the file does not declare is ignored. Numbers convert to the
    // declared type (ints truncate); a vector fills as many components as the parameter has.
    void set_matrix(std::string_view name, const mat4& m);
    // Fills elements 0 .. count-1 of a matrix array (at most its declared size).
    void set_matrix_array(std::string_view name, const mat4* m, int count);
    void set_vector(std::string_view name, const vec4& v);
    void set_float(std::string_view name, float v);
    void set_int(std::string_view name, int v);
    void set_texture(std::string_view name, gfx::texture* t);

    // Starts the current technique and returns its pass count. With `save_state` the device state
    // is taken here and put back by end(); without it, what the passes set stays on the device.
    int begin(bool save_state);
    // Sets the pass's program, states, textures and every parameter on the device.
    void begin_pass(int pass);
    // Sends parameters changed since begin_pass (and the vertex-constant registers) to the device.
    void commit_changes();
    void end_pass();
    void end();

private:
    struct impl;
    explicit effect(std::unique_ptr<impl> p);
    std::unique_ptr<impl> impl_;
};

} // namespace host
