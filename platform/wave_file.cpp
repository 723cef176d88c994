// The WAVE reader: walks the RIFF chunks of a file through a small input buffer, keeps a copy of the
// format record and hands out the sample bytes in order.
#include "platform/platform.h"
#include "platform/sound_internal.h"

#include "host/file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Packs the first character into the lowest byte, the order Le32 uses, so an id read from a file
// compares directly: "RIFF" is 0x46464952. The array length of 5 admits only four characters and
// the terminating zero.
constexpr std::uint32_t Four_Cc(const char (&id)[5])
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(id[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(id[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(id[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(id[3])) << 24;
}

constexpr std::uint32_t Id_Riff = Four_Cc("RIFF");
constexpr std::uint32_t Id_List = Four_Cc("LIST");
constexpr std::uint32_t Id_Wave = Four_Cc("WAVE");
constexpr std::uint32_t Id_Fmt = Four_Cc("fmt ");
constexpr std::uint32_t Id_Data = Four_Cc("data");

// The PCM part of the format chunk.
constexpr std::uint32_t Pcm_Format_Bytes = 16;
constexpr std::uint16_t Format_Pcm = 1;

// Built byte by byte, so the result does not depend on the machine's byte order: 0x44, 0xAC reads
// as 0xAC44 = 44100.
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t Le32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

bool Io_Seek(Wave_File* wave, std::uint64_t offset)
{
    // The end of the file itself is a valid target; anything beyond it is refused, with buffer and
    // Position left as they were.
    if (offset > wave->Io.Length || std::fseek(wave->File, static_cast<long>(offset), SEEK_SET) != 0) return false;
    // The buffered bytes belong to the old place. Emptying the buffer makes the next Io_Read fetch
    // from the new one.
    wave->Io.Next = wave->Io.End = 0;
    wave->Io.Position = offset;
    return true;
}

// Refills the buffer from the file; false when the file yields nothing.
bool Io_Refill(Wave_File* wave)
{
    wave->Io.Next = 0;
    wave->Io.End = static_cast<std::uint32_t>(std::fread(wave->Io.Buffer, 1, Wave_Io_Buffer_Size, wave->File));
    return wave->Io.End > 0;
}

// Reads up to n bytes through the buffer; returns how many.
std::uint32_t Io_Read(Wave_File* wave, std::uint8_t* out, std::uint32_t n)
{
    std::uint32_t done = 0;
    while (done < n) {
        // A request larger than the buffer takes several rounds: 10000 bytes from an empty buffer
        // are 8192 from one fill and 1808 from the next. At the end of the file the loop stops
        // with a short count, which callers compare with what they asked for.
        if (wave->Io.Next == wave->Io.End && !Io_Refill(wave)) break;
        const std::uint32_t take = std::min(n - done, wave->Io.End - wave->Io.Next);
        std::memcpy(out + done, wave->Io.Buffer + wave->Io.Next, take);
        wave->Io.Next += take;
        done += take;
    }
    wave->Io.Position += done;
    return done;
}

// Reads the chunk header at the current position; a "RIFF" or "LIST" chunk also gives its form type.
bool Read_Chunk_Header(Wave_File* wave, Wave_Chunk* chunk)
{
    std::uint8_t header[8];
    if (Io_Read(wave, header, 8) != 8) return false;
    chunk->Id = Le32(header);
    chunk->Size = Le32(header + 4);
    // Taken before the form type is read. For a RIFF header at offset 0 this is 8, and the form
    // type fills bytes 8 to 11.
    chunk->Data_Offset = static_cast<std::uint32_t>(wave->Io.Position);
    chunk->Form_Type = 0;
    chunk->Flags = 0;
    if (chunk->Id == Id_Riff || chunk->Id == Id_List) {
        std::uint8_t form[4];
        if (Io_Read(wave, form, 4) != 4) return false;
        chunk->Form_Type = Le32(form);
    }
    return true;
}

// Where a chunk ends, its pad byte included.
std::uint64_t Chunk_End(const Wave_Chunk& chunk)
{
    // Chunks start on even offsets: data at 20 with size 5 ends at 26. The sum is 64 bits wide
    // because offset and size together can pass the 32-bit range.
    return static_cast<std::uint64_t>(chunk.Data_Offset) + chunk.Size + (chunk.Size & 1);
}

// Finds the chunk `id` among the chunks from the current position to the end of `parent`.
bool Find_Chunk(Wave_File* wave, std::uint32_t id, const Wave_Chunk& parent, Wave_Chunk* chunk)
{
    const std::uint64_t parent_end = static_cast<std::uint64_t>(parent.Data_Offset) + parent.Size;
    // Fewer than 8 bytes left in the parent cannot hold another chunk header.
    while (wave->Io.Position + 8 <= parent_end) {
        if (!Read_Chunk_Header(wave, chunk)) return false;
        // The position is now at the chunk's first data byte, where the callers go on reading.
        if (chunk->Id == id) return true;
        // A chunk that claims to reach past the end of the file makes this seek fail, which ends
        // the search.
        if (!Io_Seek(wave, Chunk_End(*chunk))) return false;
    }
    return false;
}

void Free_Format(Wave_File* wave)
{
    std::free(wave->Format);
    // Cleared so that a second call, as from Wave_File_Open and later the destructor, frees
    // nothing twice.
    wave->Format = nullptr;
}

} // namespace

const std::uint8_t* Wave_Format_Extra(const Wave_Format* format)
{
    // Only valid for the heap copy, which is allocated with room behind the record. The extra
    // bytes start after the whole struct, its tail padding included, which is also where
    // Wave_File_Read_Mmio stores them.
    return reinterpret_cast<const std::uint8_t*>(format + 1);
}

Wave_File::Wave_File() { Wave_File_Ctor(this); }
Wave_File::~Wave_File() { Wave_File_Dtor(this); }

void Wave_File_Ctor(Wave_File* wave)
{
    wave->Format = nullptr;
    wave->File = nullptr;
    wave->Data_Size = 0;
    wave->Data_Chunk = {};
    wave->Riff_Chunk = {};
    wave->Io.Next = wave->Io.End = 0;
    wave->Io.Position = wave->Io.Length = 0;
    wave->Mode = 0;
}

void Wave_File_Dtor(Wave_File* wave)
{
    Wave_File_Close(wave);
    Free_Format(wave);
}

std::int32_t Wave_File_Open(Wave_File* wave, const char* name, const Wave_Format*, int mode)
{
    // Tested before anything is closed, so a bad argument leaves a file that is already open
    // untouched.
    if (!name || mode != Wave_Mode_Read) return Wave_Invalid_Arg;
    Wave_File_Close(wave);
    Free_Format(wave);
    wave->Mode = mode;
    wave->File = host::open_file(name, "rb");
    if (!wave->File) return Wave_Fail;
    wave->Io.Next = wave->Io.End = 0;
    wave->Io.Position = 0;
    if (std::fseek(wave->File, 0, SEEK_END) != 0) {
        Wave_File_Close(wave);
        return Wave_Fail;
    }
    const long length = std::ftell(wave->File);
    // Io_Seek checks against this length, so it must be known before the first seek. A failed
    // ftell counts as length 0.
    wave->Io.Length = length > 0 ? static_cast<std::uint64_t>(length) : 0;
    // The format must be read first: it also fills Riff_Chunk, from which Wave_File_Reset finds
    // the data chunk.
    if (!Io_Seek(wave, 0) || Wave_File_Read_Mmio(wave) != Wave_Ok || Wave_File_Reset(wave) != Wave_Ok) {
        Wave_File_Close(wave);
        Free_Format(wave);
        return Wave_Fail;
    }
    // Data_Chunk.Size shrinks with each read, so the total is kept apart, after Wave_File_Reset
    // has limited it to the file's length.
    wave->Data_Size = wave->Data_Chunk.Size;
    return Wave_Ok;
}

// Expects the position at the start of the file and no format held, since the pointer is
// overwritten; Wave_File_Open arranges both.
std::int32_t Wave_File_Read_Mmio(Wave_File* wave)
{
    if (!Read_Chunk_Header(wave, &wave->Riff_Chunk) || wave->Riff_Chunk.Id != Id_Riff ||
        wave->Riff_Chunk.Form_Type != Id_Wave)
        return Wave_Fail;
    Wave_Chunk fmt{};
    std::uint8_t pcm[Pcm_Format_Bytes];
    if (!Find_Chunk(wave, Id_Fmt, wave->Riff_Chunk, &fmt) || fmt.Size < Pcm_Format_Bytes ||
        Io_Read(wave, pcm, Pcm_Format_Bytes) != Pcm_Format_Bytes)
        return Wave_Fail;

    std::uint16_t extra = 0;
    const std::uint16_t tag = Le16(pcm);
    // For PCM the extra size is taken as 0 even when the chunk is longer than 16 bytes.
    if (tag != Format_Pcm) {
        // The extra-size count and the extra bytes must lie inside the format chunk: what follows
        // the chunk belongs to the next one.
        std::uint8_t count[2];
        if (fmt.Size >= Pcm_Format_Bytes + 2) {
            if (Io_Read(wave, count, 2) != 2) return Wave_Fail;
            extra = Le16(count);
            // A chunk of 40 bytes has room for 22 extra bytes (16 + 2 + 22); a count of 23 fails
            // the open.
            if (Pcm_Format_Bytes + 2u + extra > fmt.Size) return Wave_Fail;
        }
    }
    wave->Format = static_cast<Wave_Format*>(std::malloc(sizeof(Wave_Format) + extra));
    if (!wave->Format) return Wave_Fail;
    Wave_Format* f = wave->Format;
    f->Format_Tag = tag;
    f->Channels = Le16(pcm + 2);
    f->Samples_Per_Sec = Le32(pcm + 4);
    f->Avg_Bytes_Per_Sec = Le32(pcm + 8);
    f->Block_Align = Le16(pcm + 12);
    f->Bits_Per_Sample = Le16(pcm + 14);
    f->Extra_Size = extra;
    if ((extra && Io_Read(wave, reinterpret_cast<std::uint8_t*>(f + 1), extra) != extra) ||
        !Io_Seek(wave, Chunk_End(fmt))) {
        Free_Format(wave);
        return Wave_Fail;
    }
    return Wave_Ok;
}

// Also rewinds: the search starts again at the first chunk, and the fresh header restores the full
// count in Data_Chunk.Size.
std::int32_t Wave_File_Reset(Wave_File* wave)
{
    if (!wave->File) return Wave_Not_Initialised;
    // The 4 skips the form type, so with RIFF data at offset 8 the walk starts at 12.
    if (!Io_Seek(wave, static_cast<std::uint64_t>(wave->Riff_Chunk.Data_Offset) + 4) ||
        !Find_Chunk(wave, Id_Data, wave->Riff_Chunk, &wave->Data_Chunk))
        return Wave_Fail;
    // A data chunk claiming more than the file holds gives what the file holds.
    const std::uint64_t available = wave->Io.Length - wave->Data_Chunk.Data_Offset;
    // In a file of 1000 bytes with sample data at 44, a claimed size of 2000 becomes 956.
    if (wave->Data_Chunk.Size > available) wave->Data_Chunk.Size = static_cast<std::uint32_t>(available);
    return Wave_Ok;
}

std::uint32_t Wave_File_Get_Size(const Wave_File* wave) { return wave->Data_Size; }

std::int32_t Wave_File_Read(Wave_File* wave, std::uint8_t* buffer, std::uint32_t count, std::uint32_t* read)
{
    if (!buffer || !read) return Wave_Invalid_Arg;
    *read = 0;
    if (!wave->File) return Wave_Not_Initialised;
    // Once the samples are used up count becomes 0, and the call succeeds with *read at 0: that is
    // how a caller sees the end.
    count = std::min(count, wave->Data_Chunk.Size);
    wave->Data_Chunk.Size -= count;
    // After a short read *read stays 0, although some bytes may already be in the buffer.
    if (Io_Read(wave, buffer, count) != count) return Wave_Fail;
    *read = count;
    return Wave_Ok;
}

// Leaves Format in place, so it can still be read after closing; Wave_File_Dtor or the next open
// frees it. Closing twice does nothing more.
std::int32_t Wave_File_Close(Wave_File* wave)
{
    if (wave->File) host::close_file(wave->File);
    wave->File = nullptr;
    return Wave_Ok;
}

bool Wave_Pcm_Format(const Wave_Format* format, host::pcm_format* out)
{
    if (!format || format->Format_Tag != Format_Pcm) return false;
    out->channels = format->Channels;
    out->bits = format->Bits_Per_Sample;
    // The mixer's rate is a signed int, so larger values are limited rather than turning negative.
    out->rate = static_cast<int>(std::min<std::uint32_t>(format->Samples_Per_Sec, 0x7FFFFFFF));
    return true;
}

std::vector<std::uint8_t> Wave_File_Read_All(Wave_File* wave)
{
    // Sized by the total, not by what is still unread, so call it right after opening or a reset;
    // after a partial read the rest would land at the front with zeros behind it.
    std::vector<std::uint8_t> data(Wave_File_Get_Size(wave));
    std::uint32_t read = 0;
    if (!data.empty()) Wave_File_Read(wave, data.data(), static_cast<std::uint32_t>(data.size()), &read);
    return data;
}
