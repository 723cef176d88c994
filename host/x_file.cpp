/*
 * Reads a mesh in the DirectX X format, text or binary, and joins all its meshes into one. parse_x
 * checks the header, then the lexer turns either encoding into the same kinds of token and
 * x_reader walks them by recursive descent, gathering frames, meshes and top-level materials. Only
 * when the whole input has been read does merge() apply the frame transforms and build the vertex,
 * index and material lists. Every index is checked while reading, and merge() relies on that. A
 * failure travels up as false, with the first message kept in `error`.
 */
#include "host/x_file.h"

#include "host/math.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <map>
#include <numeric>
#include <string_view>

namespace host {

namespace {

// Copies bytes because the target is a spot inside a packed vertex, not a vec3 object.
void put_vec3(std::uint8_t* p, vec3 v) { std::memcpy(p, &v, sizeof v); }

// Number tokens come only from the binary encoding; in text a number arrives as a word and
// x_reader converts it. A default token means the end of the data.
struct token {
    enum kind_t { end, word, string, number, open, close, bad };
    token(kind_t k = end, std::string_view t = {}, double v = 0) : kind(k), text(t), value(v) {}
    kind_t kind;
    // Points into the input, so it is valid only as long as the input is.
    std::string_view text;
    double value;
};

// Tokens of either X encoding. Separators (commas, semicolons) and GUIDs carry nothing the reader
// needs, so they are dropped here; counts in the data say where each member ends.
class lexer {
public:
    lexer(std::span<const std::uint8_t> body, bool binary, bool doubles)
        : data_(body), binary_(binary), doubles_(doubles) {}

    token next() { return binary_ ? next_binary() : next_text(); }

private:
    static bool space(std::uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
    // Any other byte, a NUL among them, belongs to the word, so every word takes at least one byte.
    static bool ends_word(std::uint8_t c) { return space(c) || c == ',' || c == ';' || c == '{' || c == '}' || c == '"'; }

    // Comments and separators loop back to the start, so every return is a token the reader acts
    // on.
    token next_text()
    {
        for (;;) {
            while (pos_ < data_.size() && space(data_[pos_]))
                ++pos_;
            if (pos_ >= data_.size())
                return {};
            const std::uint8_t c = data_[pos_];
            if (c == '#' || (c == '/' && pos_ + 1 < data_.size() && data_[pos_ + 1] == '/')) {
                // Stops at the line break, which the next round skips as space.
                while (pos_ < data_.size() && data_[pos_] != '\n')
                    ++pos_;
                continue;
            }
            if (c == ',' || c == ';') {
                ++pos_;
                continue;
            }
            if (c == '{' || c == '}') {
                ++pos_;
                return {c == '{' ? token::open : token::close};
            }
            if (c == '"') {
                // The text excludes the quotes, and a backslash is an ordinary character, so a
                // Windows path comes through unchanged.
                const std::size_t start = ++pos_;
                while (pos_ < data_.size() && data_[pos_] != '"')
                    ++pos_;
                if (pos_ >= data_.size())
                    return {token::bad};
                // The increment steps over the closing quote after its position is used: for "ab"
                // with the opening quote at 10, start is 11, the length is 13 - 11 = 2 and reading
                // goes on at 14.
                return {token::string, view(start, pos_++ - start)};
            }
            // The byte that ends the word is left for the next call, so "Mesh{" gives the word and
            // then the brace.
            const std::size_t start = pos_;
            while (pos_ < data_.size() && !ends_word(data_[pos_]))
                ++pos_;
            return {token::word, view(start, pos_ - start)};
        }
    }

    bool read_u16(std::uint16_t& v)
    {
        // pos_ never passes the end of the data, so this subtraction cannot wrap, whereas a sum
        // with a length from the data could.
        if (data_.size() - pos_ < 2)
            return false;
        v = std::uint16_t(data_[pos_] | data_[pos_ + 1] << 8);
        pos_ += 2;
        return true;
    }

    bool read_u32(std::uint32_t& v)
    {
        if (data_.size() - pos_ < 4)
            return false;
        // Each byte is widened before its shift, because a high byte of 0x80 or more would
        // overflow a signed int.
        v = std::uint32_t(data_[pos_]) | std::uint32_t(data_[pos_ + 1]) << 8 | std::uint32_t(data_[pos_ + 2]) << 16 |
            std::uint32_t(data_[pos_ + 3]) << 24;
        pos_ += 4;
        return true;
    }

    // Gives one element of the current list as a number token. next_binary has checked that the
    // whole list fits in the data, so nothing is tested again here.
    token list_element()
    {
        --list_left_;
        if (!list_floats_) {
            std::uint32_t v = 0;
            read_u32(v);
            return {token::number, {}, double(v)};
        }
        if (doubles_) {
            double d;
            // Copied because the value may lie at any offset, aligned or not.
            std::memcpy(&d, &data_[pos_], 8);
            pos_ += 8;
            return {token::number, {}, d};
        }
        float f;
        std::memcpy(&f, &data_[pos_], 4);
        pos_ += 4;
        return {token::number, {}, double(f)};
    }

    token next_binary()
    {
        // A list is handed out one number per call, so the reader cannot tell a list from single
        // numbers, and an object's values may be spread over several lists.
        if (list_left_ > 0)
            return list_element();
        for (;;) {
            std::uint16_t t = 0;
            // Data that stops between tokens is a normal end; a single byte left over is damage.
            if (pos_ >= data_.size())
                return {};
            if (!read_u16(t))
                return {token::bad};
            std::uint32_t n = 0;
            switch (t) {
            case 1: // name
            case 2: { // string
                if (!read_u32(n) || data_.size() - pos_ < n)
                    return {token::bad};
                pos_ += n;
                const std::string_view text = view(pos_ - n, n);
                if (t == 2)
                    skip_string_terminator();
                return {t == 1 ? token::word : token::string, text};
            }
            case 3: // integer
                if (!read_u32(n))
                    return {token::bad};
                return {token::number, {}, double(n)};
            case 5: // GUID
                if (data_.size() - pos_ < 16)
                    return {token::bad};
                pos_ += 16;
                continue;
            case 6: // integer list
            case 7: { // float list
                if (!read_u32(n))
                    return {token::bad};
                // Integers take 4 bytes in either float size; only float lists grow to 8.
                const std::size_t size = t == 6 || !doubles_ ? 4 : 8;
                // Divides what is left instead of multiplying the count, which could overflow
                // where size_t is 32 bits. With 10 bytes left and 4-byte elements, 2 fit, so a
                // count of 3 is refused.
                if ((data_.size() - pos_) / size < n)
                    return {token::bad};
                // An empty list gives no token; list_element would otherwise count down from 0.
                if (n == 0)
                    continue;
                list_left_ = n;
                list_floats_ = t == 7;
                return list_element();
            }
            case 0x0A: return {token::open};
            case 0x0B: return {token::close};
            // The binary keyword becomes the word the text form uses, so top_object has one case
            // for both.
            case 0x1F: return {token::word, "template"};
            default:
                // Other punctuation, and the type keywords that only template definitions use.
                if ((t >= 0x0C && t <= 0x14) || (t >= 0x28 && t <= 0x34))
                    continue;
                return {token::bad};
            }
        }
    }

    // A string ends in a comma or semicolon token, which some writers store as a double word.
    void skip_string_terminator()
    {
        // After a string, 14 00 00 00 is skipped as a whole, while 14 00 01 00 loses only its
        // first two bytes. Without this the zero word would be read as a token of type 0 and
        // refused.
        if (data_.size() - pos_ >= 2 && (data_[pos_] == 0x13 || data_[pos_] == 0x14) && data_[pos_ + 1] == 0) {
            pos_ += 2;
            if (data_.size() - pos_ >= 2 && data_[pos_] == 0 && data_[pos_ + 1] == 0)
                pos_ += 2;
        }
    }

    std::string_view view(std::size_t at, std::size_t n) const
    {
        return {reinterpret_cast<const char*>(data_.data()) + at, n};
    }

    std::span<const std::uint8_t> data_;
    bool binary_, doubles_;
    std::size_t pos_ = 0;
    // Elements of the current list not yet handed out; while it is above 0, pos_ stands on the
    // next one.
    std::uint32_t list_left_ = 0;
    bool list_floats_ = false;
};

bool same_name(std::string_view a, std::string_view b)
{
    // The parameters are unsigned char because tolower is undefined for negative values, which
    // bytes above 0x7F would give as plain char.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// A mesh as the file states it, in its frame's space and with polygons of three or more corners.
// face_indices is flat: sizes {3, 4} mean that entries 0 to 2 are the first face and 3 to 6 the
// second.
struct raw_mesh {
    // Index into the reader's frames, or -1 for a mesh outside any frame.
    int frame = -1;
    std::vector<vec3> positions;
    std::vector<std::uint32_t> face_sizes, face_indices;
    bool has_normals = false;
    std::vector<vec3> normals;
    std::vector<std::uint32_t> normal_indices; // per face corner, in face order
    bool has_uv = false;
    std::vector<vec2> uv;
    bool has_colors = false;
    std::vector<std::uint32_t> colors;
    bool has_list = false;
    // Indices into `materials`, in face order. There may be fewer than there are faces; merge()
    // then repeats the last.
    std::vector<std::uint32_t> face_materials;
    std::vector<mesh_material> materials;
};

// A frame is stored before its children, so a parent's index is always lower than its child's and
// the walk upwards ends at -1.
struct raw_frame {
    int parent = -1;
    mat4 local = identity();
};

// Bounds the recursion of frame(), which would otherwise go as deep as the file asks and could use
// up the stack.
constexpr int max_depth = 64;

// The methods that read an object start after its template name and consume everything through its
// closing brace, so the next token belongs to the object around it. On damage they return false,
// and reading stops.
class x_reader {
public:
    explicit x_reader(lexer& lx) : lx_(lx) {}

    bool read_file()
    {
        for (;;) {
            const token t = lx_.next();
            switch (t.kind) {
            // The data may end only here, between top-level objects; inside an object the end is
            // an error.
            case token::end: return true;
            case token::open: // a reference at the top: nothing to load
                if (!skip_block())
                    return false;
                break;
            case token::word:
                if (!top_object(t.text))
                    return false;
                break;
            default: return fail("unexpected data at the top level");
            }
        }
    }

    x_mesh merge() const;
    bool empty() const { return meshes_.empty(); }

    std::string error;

private:
    bool fail(std::string message)
    {
        // The first message is the most exact one. Callers further out may report their own on the
        // way up, and those are ignored.
        if (error.empty())
            error = std::move(message);
        return false;
    }

    // Accepts both a binary number token and a text word, so the code above it does not depend on
    // the encoding.
    bool number(double& out)
    {
        const token t = lx_.next();
        if (t.kind == token::number) {
            out = t.value;
            return true;
        }
        if (t.kind == token::word) {
            std::string_view s = t.text;
            // from_chars does not take a leading plus sign.
            if (!s.empty() && s[0] == '+')
                s.remove_prefix(1);
            const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
            // The whole word has to be used up: "1.5x" parses as 1.5 but leaves the x, so it is
            // refused.
            if (r.ec == std::errc() && r.ptr == s.data() + s.size())
                return true;
        }
        return fail(t.kind == token::end ? "unexpected end of data" : "a number was expected");
    }

    bool number(float& out)
    {
        double d = 0;
        if (!number(d))
            return false;
        out = float(d);
        return true;
    }

    // A double holds every 32-bit integer exactly, so going through number() loses nothing. 3.0 is
    // accepted as 3; 2.5 is not, because it comes back from the integer as 2.
    bool whole(std::uint32_t& out)
    {
        double d = 0;
        if (!number(d))
            return false;
        // The range is tested first because converting a value outside it is undefined. A NaN
        // fails the first comparison.
        if (!(d >= 0 && d <= double(UINT32_MAX)) || d != double(std::uint32_t(d)))
            return fail("a count or index was expected");
        out = std::uint32_t(d);
        return true;
    }

    bool vec(vec3& v) { return number(v.x) && number(v.y) && number(v.z); }

    // After an object's template name: its optional name, then the opening brace.
    bool header(std::string& name)
    {
        // Both "Frame Root {" and "Frame {" are valid; without a name, `name` keeps what it held.
        token t = lx_.next();
        if (t.kind == token::word) {
            name = std::string(t.text);
            t = lx_.next();
        }
        if (t.kind != token::open)
            return fail("an object's opening brace is missing");
        return true;
    }

    // After an opening brace: everything up to the matching closing one.
    bool skip_block()
    {
        // For "{ a { b } c }" the depth runs 1, 2, 1, 0, so the inner brace does not end the
        // block.
        for (int depth = 1; depth > 0;) {
            const token t = lx_.next();
            if (t.kind == token::end || t.kind == token::bad)
                return fail("an object is not closed");
            depth += t.kind == token::open ? 1 : t.kind == token::close ? -1 : 0;
        }
        return true;
    }

    // Passes over an object of a kind this reader does not know, with all its children.
    bool skip_object()
    {
        std::string name;
        return header(name) && skip_block();
    }

    // A data object's header and its leading count.
    bool counted_header(std::uint32_t& count)
    {
        std::string name;
        return header(name) && whole(count);
    }

    bool vectors(std::uint32_t count, std::vector<vec3>& out)
    {
        // The list grows as values arrive and nothing is reserved for `count`, which comes
        // straight from the file: a count that is far too large ends in an error when the data
        // runs out.
        for (std::uint32_t i = 0; i < count; ++i) {
            vec3 v;
            if (!vec(v))
                return false;
            out.push_back(v);
        }
        return true;
    }

    // An object's members up to its closing brace: nameless blocks are skipped, each named member
    // goes to `member`, anything else is damage in `where`.
    template <class F>
    bool members(const char* where, F&& member)
    {
        for (;;) {
            const token t = lx_.next();
            if (t.kind == token::close)
                return true;
            if (t.kind == token::open) {
                if (!skip_block())
                    return false;
                continue;
            }
            if (t.kind != token::word)
                return fail(std::string("unexpected data in ") + where);
            // The callback has to read its member to the end, because the loop takes the next
            // token as the start of another member.
            if (!member(t.text))
                return false;
        }
    }

    // A reference, after its opening brace: the name of the object it refers to.
    bool reference(std::string& name)
    {
        for (;;) {
            const token t = lx_.next();
            if (t.kind == token::close)
                return true;
            // The first word that does not start with '<' is the name. A word that does is an
            // identifier in angle brackets and is passed over, as are later words.
            if (t.kind == token::word && name.empty() && !t.text.empty() && t.text.front() != '<')
                name = std::string(t.text);
            else if (t.kind != token::word)
                return fail("a reference is not closed");
        }
    }

    bool top_object(std::string_view kind)
    {
        // Definitions only describe layouts that are built into this reader, so their bodies are
        // skipped.
        if (kind == "template") {
            const token name = lx_.next();
            if (name.kind != token::word || lx_.next().kind != token::open)
                return fail("a template definition is damaged");
            return skip_block();
        }
        if (kind == "Frame")
            return frame(-1, 0);
        if (kind == "Mesh")
            return mesh(-1);
        // Kept for meshes that refer to a material by name. The lookup happens while the mesh is
        // being read, so the material has to come before it in the file.
        if (kind == "Material") {
            mesh_material m;
            if (!material(m))
                return false;
            globals_.push_back(std::move(m));
            return true;
        }
        return skip_object();
    }

    bool frame(int parent, int depth)
    {
        if (depth >= max_depth)
            return fail("frames are nested too deeply");
        std::string name;
        if (!header(name))
            return false;
        // The frame is kept by index and not by reference, because nested frames append to frames_
        // and may move its elements.
        const int index = int(frames_.size());
        frames_.push_back({parent, identity()});
        return members("a frame", [&](std::string_view kind) {
            if (kind == "Frame")
                return frame(index, depth + 1);
            if (kind == "FrameTransformMatrix") {
                std::string unused;
                if (!header(unused))
                    return false;
                mat4 m;
                for (int i = 0; i < 16; ++i)
                    if (!number(m.data()[i]))
                        return false;
                if (lx_.next().kind != token::close)
                    return fail("a frame matrix is damaged");
                // Stored only once all 16 values and the closing brace are read; a frame with no
                // matrix keeps the identity.
                frames_[std::size_t(index)].local = m;
                return true;
            }
            if (kind == "Mesh")
                return mesh(index);
            return skip_object();
        });
    }

    bool faces(std::uint32_t vertex_limit, std::vector<std::uint32_t>& sizes, std::vector<std::uint32_t>& indices,
               const char* what)
    {
        // Used for a mesh's own faces and for those of its normals. "2; 3;0,1,2; 4;0,2,3,4;"
        // appends 3 and 4 to `sizes` and seven entries to `indices`.
        std::uint32_t count = 0;
        if (!whole(count))
            return false;
        for (std::uint32_t f = 0; f < count; ++f) {
            std::uint32_t n = 0;
            if (!whole(n))
                return false;
            // A face of n corners becomes n - 2 triangles, so fewer than three would leave nothing
            // to draw.
            if (n < 3)
                return fail(std::string(what) + ": a face has fewer than three corners");
            sizes.push_back(n);
            for (std::uint32_t k = 0; k < n; ++k) {
                std::uint32_t i = 0;
                if (!whole(i))
                    return false;
                // merge() uses these indices without a further test, so one that equals the count
                // has to be stopped here.
                if (i >= vertex_limit)
                    return fail(std::string(what) + ": an index is out of range");
                indices.push_back(i);
            }
        }
        return true;
    }

    bool mesh(int frame_index)
    {
        std::string name;
        if (!header(name))
            return false;
        raw_mesh m;
        m.frame = frame_index;
        std::uint32_t count = 0;
        // Positions and faces come first in the format, and the optional members below are checked
        // against both.
        if (!whole(count) || !vectors(count, m.positions))
            return false;
        if (!faces(count, m.face_sizes, m.face_indices, "mesh"))
            return false;
        const bool read = members("a mesh", [&](std::string_view kind) {
            if (kind == "MeshNormals")
                return normals(m);
            if (kind == "MeshTextureCoords")
                return texture_coords(m);
            if (kind == "MeshVertexColors")
                return vertex_colors(m);
            if (kind == "MeshMaterialList")
                return material_list(m);
            return skip_object();
        });
        if (!read)
            return false;
        // Added only when complete, so merge() never sees a half-read mesh.
        meshes_.push_back(std::move(m));
        return true;
    }

    bool close_object(const char* what)
    {
        // Members may be followed by child objects this reader has no use for.
        for (;;) {
            const token t = lx_.next();
            if (t.kind == token::close)
                return true;
            if (t.kind == token::open) {
                if (!skip_block())
                    return false;
            } else if (t.kind != token::word || !skip_object()) {
                // When skip_object has already failed, its own message stands and this one is
                // dropped.
                return fail(std::string(what) + " is damaged");
            }
        }
    }

    bool normals(raw_mesh& m)
    {
        std::uint32_t count = 0;
        if (!counted_header(count))
            return false;
        // A second list replaces the first.
        m.normals.clear();
        m.normal_indices.clear();
        if (!vectors(count, m.normals))
            return false;
        std::vector<std::uint32_t> sizes;
        if (!faces(count, sizes, m.normal_indices, "normals"))
            return false;
        // Normals are matched to the mesh corner by corner, so corner c of one list has to be
        // corner c of the other. That holds only when each face has the same number of corners in
        // both.
        if (sizes != m.face_sizes)
            return fail("the normals' faces do not match the mesh's");
        m.has_normals = true;
        return close_object("a normal list");
    }

    bool texture_coords(raw_mesh& m)
    {
        std::uint32_t count = 0;
        if (!counted_header(count))
            return false;
        // merge() reads one pair for each vertex, so too few would run past the end of the list.
        if (count < m.positions.size())
            return fail("fewer texture coordinates than vertices");
        m.uv.clear();
        for (std::uint32_t i = 0; i < count; ++i) {
            vec2 uv;
            if (!number(uv.x) || !number(uv.y))
                return false;
            // Surplus pairs are read but not kept, which leaves the lexer at the end of the list.
            if (i < m.positions.size())
                m.uv.push_back(uv);
        }
        m.has_uv = true;
        return close_object("a texture coordinate list");
    }

    bool vertex_colors(raw_mesh& m)
    {
        std::uint32_t count = 0;
        if (!counted_header(count))
            return false;
        // The list may name only some vertices; the rest stay opaque white. A vertex named twice
        // keeps its later colour.
        m.colors.assign(m.positions.size(), 0xFFFFFFFF);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t v = 0;
            gfx::color c;
            if (!whole(v) || !number(c.r) || !number(c.g) || !number(c.b) || !number(c.a))
                return false;
            if (v >= m.positions.size())
                return fail("a vertex colour's index is out of range");
            m.colors[v] = gfx::to_argb(c);
        }
        m.has_colors = true;
        return close_object("a vertex colour list");
    }

    bool material_list(raw_mesh& m)
    {
        // `count` is the number of materials and `indexed` the number of face entries: "2; 3;
        // 0,1,1;" puts the first face on material 0 and the next two on material 1.
        std::uint32_t count = 0, indexed = 0;
        if (!counted_header(count) || !whole(indexed))
            return false;
        m.face_materials.clear();
        m.materials.clear();
        for (std::uint32_t i = 0; i < indexed; ++i) {
            std::uint32_t id = 0;
            if (!whole(id))
                return false;
            // Tested against the stated count, as the materials themselves come later in the list.
            if (id >= count)
                return fail("a face's material is out of range");
            m.face_materials.push_back(id);
        }
        for (;;) {
            const token t = lx_.next();
            if (t.kind == token::close)
                break;
            if (t.kind == token::open) {
                std::string ref;
                if (!reference(ref))
                    return false;
                // Finds the first top-level material of that name among those read so far.
                const auto found = std::find_if(globals_.begin(), globals_.end(),
                                                [&](const mesh_material& g) { return g.name == ref; });
                if (found == globals_.end())
                    return fail("a material reference names no material: " + ref);
                // References and materials written in place share one list, because face indices
                // count both in file order.
                m.materials.push_back(*found);
            } else if (t.kind == token::word && t.text == "Material") {
                mesh_material mat;
                if (!material(mat))
                    return false;
                m.materials.push_back(std::move(mat));
            } else if (t.kind != token::word || !skip_object()) {
                return fail("a material list is damaged");
            }
        }
        // The face indices were tested against `count`, so that many materials have to exist.
        // Surplus ones are dropped, since no face can name them.
        if (m.materials.size() < count)
            return fail("a material list has fewer materials than it counts");
        m.materials.resize(count);
        m.has_list = true;
        return true;
    }

    bool material(mesh_material& out)
    {
        if (!header(out.name))
            return false;
        gfx::material& d = out.material;
        float power = 0;
        // The order of the tests is the order in the file: four diffuse values, the power, three
        // specular and three emissive, 11 in all.
        if (!number(d.diffuse.r) || !number(d.diffuse.g) || !number(d.diffuse.b) || !number(d.diffuse.a) ||
            !number(power) || !number(d.specular.r) || !number(d.specular.g) || !number(d.specular.b) ||
            !number(d.emissive.r) || !number(d.emissive.g) || !number(d.emissive.b))
            return false;
        d.power = power;
        // The file gives these two colours no alpha.
        d.specular.a = d.emissive.a = 1;
        for (;;) {
            const token t = lx_.next();
            if (t.kind == token::close)
                return true;
            if (t.kind == token::open) {
                if (!skip_block())
                    return false;
            } else if (t.kind == token::word && same_name(t.text, "TextureFilename")) {
                // The name is compared without regard to case, so TextureFileName is taken as
                // well.
                std::string unused;
                if (!header(unused))
                    return false;
                const token s = lx_.next();
                if (s.kind != token::string)
                    return fail("a texture file name is damaged");
                // The first file name wins; later ones are still read, to keep in step with the
                // data.
                if (out.texture_file.empty())
                    out.texture_file = std::string(s.text);
                if (lx_.next().kind != token::close)
                    return fail("a texture file name is damaged");
            } else if (t.kind != token::word || !skip_object()) {
                return fail("a material is damaged");
            }
        }
    }

    mat4 world_of(int frame) const
    {
        // Multiplies from the mesh's frame outwards, giving own * parent * grandparent. With -1
        // the loop does not run, and a mesh outside any frame stays where it is.
        mat4 w = identity();
        for (int f = frame; f >= 0; f = frames_[std::size_t(f)].parent)
            w = w * frames_[std::size_t(f)].local;
        return w;
    }

    lexer& lx_;
    std::vector<raw_frame> frames_;
    std::vector<raw_mesh> meshes_;
    std::vector<mesh_material> globals_;
};

x_mesh x_reader::merge() const
{
    x_mesh out;
    // All meshes share one vertex format, so a component that one of them has gets a place in the
    // vertices of all. This has to be settled before the first vertex is laid out.
    bool normals = false, uv = false, colors = false;
    for (const raw_mesh& m : meshes_) {
        normals |= m.has_normals;
        uv |= m.has_uv;
        colors |= m.has_colors;
    }
    mesh_data& data = out.mesh;
    data.fvf = std::uint32_t(gfx::fvf::xyz);
    if (normals)
        data.fvf |= gfx::fvf::normal;
    if (colors)
        data.fvf |= gfx::fvf::diffuse;
    if (uv)
        data.fvf |= gfx::fvf::tex1;
    const auto layout = gfx::layout_of(data.fvf);
    const std::size_t stride = std::size_t(layout.stride);

    for (const raw_mesh& m : meshes_) {
        const mat4 world = world_of(m.frame);
        // File indices count from 0 in each mesh, so they are shifted by the vertices and
        // materials of the meshes before it.
        const std::uint32_t base = data.vertex_count();
        const std::uint32_t material_base = std::uint32_t(out.materials.size());

        // One vertex per file vertex; a vertex that meets different normals on different faces
        // is duplicated for each further normal.
        std::vector<vec3> positions;
        // -1 means that no face has given this vertex a normal yet; the wider type keeps that
        // apart from every 32-bit index.
        std::vector<std::int64_t> normal_of(m.positions.size(), -1);
        // Tells which file vertex each output vertex is copied from. The first entries map to
        // themselves and duplicates are added behind them.
        std::vector<std::uint32_t> source(m.positions.size());
        std::iota(source.begin(), source.end(), 0u);
        // A copy, because corners are redirected to duplicates while the loop still needs the
        // file's own indices.
        std::vector<std::uint32_t> corners = m.face_indices;
        std::vector<std::uint32_t> vertex_normal(m.positions.size(), 0);
        if (m.has_normals) {
            // In a mesh of 8 vertices, say vertex 0 meets normals 0, 1 and 2. It keeps normal 0
            // itself, and the pairs (0, 1) and (0, 2) become new vertices 8 and 9. Another corner
            // with (0, 1) finds 8 in the map and shares it.
            std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> split;
            for (std::size_t c = 0; c < corners.size(); ++c) {
                const std::uint32_t v = m.face_indices[c], n = m.normal_indices[c];
                if (normal_of[v] < 0) {
                    normal_of[v] = n;
                    vertex_normal[v] = n;
                } else if (normal_of[v] != n) {
                    auto [it, added] = split.try_emplace({v, n}, std::uint32_t(source.size()));
                    if (added) {
                        source.push_back(v);
                        vertex_normal.push_back(n);
                    }
                    corners[c] = it->second;
                }
            }
        }
        data.vertices.resize(data.vertices.size() + source.size() * stride);
        for (std::size_t v = 0; v < source.size(); ++v) {
            std::uint8_t* d = &data.vertices[(std::size_t(base) + v) * stride];
            const std::uint32_t s = source[v];
            put_vec3(d + layout.position, transform_coord(m.positions[s], world));
            // A vertex that no face uses has no normal, and its slot is not written. The result is
            // normalized again because a frame's matrix may scale.
            if (m.has_normals && normal_of[s] >= 0)
                put_vec3(d + layout.normal, normalize(transform_normal(m.normals[vertex_normal[v]], world)));
            if (m.has_uv)
                std::memcpy(d + layout.texcoord[0], &m.uv[s], sizeof(vec2));
            // Asks whether any mesh has colours, not just this one, so that a mesh without them
            // gets opaque white in the shared format.
            if (colors) {
                const std::uint32_t c = m.has_colors ? m.colors[s] : 0xFFFFFFFF;
                std::memcpy(d + layout.diffuse, &c, 4);
            }
        }

        // Polygons become fans around their first corner.
        std::size_t at = 0;
        for (std::size_t f = 0; f < m.face_sizes.size(); ++f) {
            const std::uint32_t n = m.face_sizes[f];
            std::uint32_t id = 0;
            // Faces past the end of the list take its last entry, so a single entry covers the
            // whole mesh. Without a list the id stays 0.
            if (!m.face_materials.empty())
                id = m.face_materials[std::min(f, m.face_materials.size() - 1)];
            // Five corners give the triangles 0 1 2, 0 2 3 and 0 3 4, in the winding of the file.
            for (std::uint32_t k = 1; k + 1 < n; ++k) {
                data.indices.push_back(base + corners[at]);
                data.indices.push_back(base + corners[at + k]);
                data.indices.push_back(base + corners[at + k + 1]);
                // One entry for each triangle and not for each file face, so a quad adds two.
                data.attributes.push_back(material_base + id);
            }
            // Moves to the next face's first corner in the flat list.
            at += n;
        }

        // A list that names no materials leaves nothing for the faces to draw with.
        if (m.has_list && !m.materials.empty()) {
            out.materials.insert(out.materials.end(), m.materials.begin(), m.materials.end());
        } else {
            // Each mesh adds at least one material, so the id 0 of faces without a list has an
            // entry and the next mesh's base is right.
            mesh_material plain;
            plain.material.diffuse = {1, 1, 1, 1};
            out.materials.push_back(plain);
        }
    }
    // With 65535 vertices the highest index is 65534 and 16 bits are enough; one vertex more
    // switches to 32.
    data.index32 = data.vertex_count() > 65535;
    return out;
}

} // namespace

std::optional<x_mesh> parse_x(std::span<const std::uint8_t> data, std::string* error)
{
    // The message is written only when the caller passed a place for it; on success `error` is not
    // touched.
    auto refuse = [&](std::string message) -> std::optional<x_mesh> {
        if (error)
            *error = std::move(message);
        return std::nullopt;
    };
    // The header is 16 bytes long: the mark at 0, the encoding at 8 and the float size in bits at
    // 12. The four bytes at 4 are not examined.
    if (data.size() < 16 || std::memcmp(data.data(), "xof ", 4) != 0)
        return refuse("not X data");
    const std::string_view kind(reinterpret_cast<const char*>(data.data()) + 8, 4);
    const std::string_view float_size(reinterpret_cast<const char*>(data.data()) + 12, 4);
    if (kind == "tzip" || kind == "bzip")
        return refuse("compressed X data is not supported");
    if ((kind != "txt " && kind != "bin ") || (float_size != "0032" && float_size != "0064"))
        return refuse("unknown X data kind");
    // Tokens point into `data`, so it has to stay alive until reading is over.
    lexer lx(data.subspan(16), kind == "bin ", float_size == "0064");
    x_reader reader(lx);
    if (!reader.read_file())
        return refuse(reader.error);
    // A file with only frames or materials is well formed but gives nothing to draw, so it is
    // refused with its own message.
    if (reader.empty())
        return refuse("no mesh in the data");
    return reader.merge();
}

} // namespace host
