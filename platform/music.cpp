// Music and whole sounds: ten buffers that each hold a sound decoded completely in memory. WAVE files
// come through the WAVE reader; Ogg Vorbis files are decoded whole with libogg and libvorbis, so nothing
// is decoded while frames run. Slot 0 holds the music, which loops.
#include "platform/platform.h"
#include "platform/sound_internal.h"

#include "host/dialog.h"
#include "host/file.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cstring>

std::shared_ptr<host::audio> Sound_Object;
std::unique_ptr<host::sound_buffer> Sound_Buffer[Sound_Buffer_Count];
int Music_Pan = 0, Music_Frequency = 0;
std::vector<std::uint8_t> Decode_Buffer;

namespace {

constexpr int Ogg_Block_Bytes = 4096;
// Bytes before the first page (a stray byte, a tag) are skipped within this many, as libvorbisfile
// does when it opens a stream.
constexpr long Ogg_Leading_Limit = 65536;
constexpr int Convert_Samples = 4096;
std::int16_t Convert_Buffer[Convert_Samples];

bool Valid_Slot(int slot) { return slot >= 0 && slot < Sound_Buffer_Count; }

void Error_Box(const char* text) { host::message_box(text, "Error", host::dialog_buttons::ok); }

// Music_Loading stays 1 while a decode runs, whichever way it returns.
struct Loading_Mark {
    Loading_Mark() { Music_Loading = 1; }
    ~Loading_Mark() { Music_Loading = 0; }
};

// The decoder's states; whatever an early return leaves behind is cleared here (every clear also
// accepts a state that was never started).
struct Ogg_Decoder {
    std::FILE* File = nullptr;
    ogg_sync_state Sync;
    ogg_stream_state Stream;
    ogg_page Page;
    ogg_packet Packet;
    vorbis_info Info;
    vorbis_comment Comment;
    vorbis_dsp_state Dsp;
    vorbis_block Block;

    Ogg_Decoder()
    {
        std::memset(&Sync, 0, sizeof Sync);
        std::memset(&Stream, 0, sizeof Stream);
        std::memset(&Page, 0, sizeof Page);
        std::memset(&Packet, 0, sizeof Packet);
        std::memset(&Info, 0, sizeof Info);
        std::memset(&Comment, 0, sizeof Comment);
        std::memset(&Dsp, 0, sizeof Dsp);
        std::memset(&Block, 0, sizeof Block);
    }
    ~Ogg_Decoder()
    {
        Clear_Ogg();
        Clear_Vorbis();
        if (File) host::close_file(File);
    }
    Ogg_Decoder(const Ogg_Decoder&) = delete;
    Ogg_Decoder& operator=(const Ogg_Decoder&) = delete;

    void Clear_Ogg()
    {
        ogg_stream_clear(&Stream);
        ogg_sync_clear(&Sync);
    }
    void Clear_Vorbis()
    {
        vorbis_block_clear(&Block);
        vorbis_dsp_clear(&Dsp);
        vorbis_comment_clear(&Comment);
        vorbis_info_clear(&Info);
    }
    // Feeds one block of the file to the sync state; the byte count read.
    long Read_Block()
    {
        char* buffer = ogg_sync_buffer(&Sync, Ogg_Block_Bytes);
        const long bytes = static_cast<long>(std::fread(buffer, 1, Ogg_Block_Bytes, File));
        ogg_sync_wrote(&Sync, bytes);
        return bytes;
    }
};

// Takes the first page, skipping whatever comes before it; false when none starts in the leading bytes.
bool First_Page(Ogg_Decoder& d)
{
    long read = 0;
    for (;;) {
        const int page = ogg_sync_pageout(&d.Sync, &d.Page);
        if (page == 1) return true;
        if (page < 0) continue; // bytes skipped up to a possible page
        if (read >= Ogg_Leading_Limit) return false;
        const long bytes = d.Read_Block();
        if (bytes == 0) return false;
        read += bytes;
    }
}

void Stream_Format(const Ogg_Decoder& d, host::pcm_format* format)
{
    format->channels = d.Info.channels;
    format->bits = 16;
    format->rate = static_cast<int>(std::clamp<long>(d.Info.rate, 0, 0x7FFFFFFF));
}

// Converts what the synthesis holds, a chunk at a time, onto the end of Decode_Buffer.
void Drain_Synthesis(Ogg_Decoder& d, int chunk)
{
    const int channels = d.Info.channels;
    float** pcm = nullptr;
    int samples;
    while ((samples = vorbis_synthesis_pcmout(&d.Dsp, &pcm)) > 0) {
        const int count = std::min(samples, chunk);
        for (int c = 0; c < channels; ++c) {
            const float* mono = pcm[c];
            std::int16_t* out = Convert_Buffer + c;
            for (int j = 0; j < count; ++j) {
                *out = Pcm_From_Float(mono[j]);
                out += channels;
            }
        }
        const std::size_t bytes = static_cast<std::size_t>(count) * channels * 2;
        const auto* raw = reinterpret_cast<const std::uint8_t*>(Convert_Buffer);
        Decode_Buffer.insert(Decode_Buffer.end(), raw, raw + bytes);
        vorbis_synthesis_read(&d.Dsp, count);
    }
}

} // namespace

int Decode_Ogg_File(const char* path, host::pcm_format* format)
{
    Decode_Buffer.clear();
    Ogg_Decoder d;
    d.File = host::open_file(path, "rb");
    if (!d.File) return 0;
    std::memset(Convert_Buffer, 0, sizeof Convert_Buffer);

    ogg_sync_init(&d.Sync);
    if (!First_Page(d)) return 0;
    ogg_stream_init(&d.Stream, ogg_page_serialno(&d.Page));
    vorbis_info_init(&d.Info);
    vorbis_comment_init(&d.Comment);
    if (ogg_stream_pagein(&d.Stream, &d.Page) < 0) return 0;
    if (ogg_stream_packetout(&d.Stream, &d.Packet) != 1) return 0;
    if (vorbis_synthesis_headerin(&d.Info, &d.Comment, &d.Packet) < 0) return 0;
    // The mixer plays mono and stereo only: a stream of more channels is not decoded, and its empty
    // buffer is refused as the mixer refuses the format.
    if (d.Info.channels > 2) {
        Stream_Format(d, format);
        return 1;
    }

    // The comment and codebook headers, which may share pages and span several.
    int headers = 0;
    while (headers < 2) {
        while (headers < 2) {
            const int page = ogg_sync_pageout(&d.Sync, &d.Page);
            if (page == 0) break;
            if (page < 0) continue;
            ogg_stream_pagein(&d.Stream, &d.Page);
            while (headers < 2) {
                const int packet = ogg_stream_packetout(&d.Stream, &d.Packet);
                if (packet == 0) break;
                if (packet < 0) return 0;
                if (vorbis_synthesis_headerin(&d.Info, &d.Comment, &d.Packet) < 0) return 0;
                ++headers;
            }
        }
        if (headers < 2 && d.Read_Block() == 0) return 0;
    }

    const int chunk = Convert_Samples / d.Info.channels;
    if (vorbis_synthesis_init(&d.Dsp, &d.Info) == 0) {
        vorbis_block_init(&d.Dsp, &d.Block);
        bool end = false;
        while (!end) {
            while (!end) {
                const int page = ogg_sync_pageout(&d.Sync, &d.Page);
                if (page == 0) break;
                if (page < 0) continue; // a damaged stretch: go on with the next page
                ogg_stream_pagein(&d.Stream, &d.Page);
                for (;;) {
                    const int packet = ogg_stream_packetout(&d.Stream, &d.Packet);
                    if (packet == 0) break;
                    if (packet < 0) continue; // data missing before this packet
                    if (vorbis_synthesis(&d.Block, &d.Packet) == 0) vorbis_synthesis_blockin(&d.Dsp, &d.Block);
                    Drain_Synthesis(d, chunk);
                }
                if (ogg_page_eos(&d.Page)) end = true;
            }
            if (!end && d.Read_Block() == 0) end = true;
        }
    }

    d.Clear_Ogg();
    const int closed = host::close_file(d.File);
    d.File = nullptr;
    if (closed != 0) host::message_box("Ogg:止まりました", "", host::dialog_buttons::ok);

    Stream_Format(d, format);
    d.Clear_Vorbis();
    return 1;
}

int Init_Dx_Sound()
{
    Sound_Object = host::audio::open();
    if (!Sound_Object) {
        Error_Box("IDirectSound8インターフェイスの取得に失敗");
        return 0;
    }
    // The mixer takes no cooperative level and its output format is fixed: 44,100 Hz, stereo, 16 bits.
    // Its output plays at full volume, centred, and every buffer at its own rate.
    Music_Pan = 0;
    Music_Frequency = 0;
    Music_Volume = -600;
    return 1;
}

// Without the sound device every load does nothing, quietly: start-up has already said so.
int Load_Wave_Buffer(const char* path, std::unique_ptr<host::sound_buffer>* buffer)
{
    if (!Sound_Object) return 0;
    Wave_File wave;
    if (Wave_File_Open(&wave, path, nullptr, Wave_Mode_Read) != Wave_Ok) {
        char text[1024];
        std::snprintf(text, sizeof text, "Sound_Load_Err:%s\n", path ? path : "");
        Debug_Print(text);
        Error_Box("Waveファイルのオープンに失敗");
        return 0;
    }
    host::pcm_format format;
    const std::uint32_t size = Wave_File_Get_Size(&wave);
    std::unique_ptr<host::sound_buffer> created;
    if (size > 0 && Wave_Pcm_Format(wave.Format, &format)) {
        const std::vector<std::uint8_t> data = Wave_File_Read_All(&wave);
        created = Sound_Object->create_buffer(format, data);
    }
    if (!created) {
        Error_Box("バッファの作成に失敗");
        return 0;
    }
    *buffer = std::move(created);
    return 1;
}

int Load_Ogg_Buffer(const char* path, std::unique_ptr<host::sound_buffer>* buffer)
{
    Loading_Mark loading;
    host::pcm_format format;
    if (!Sound_Object || !path || !Decode_Ogg_File(path, &format)) {
        Decode_Buffer = {};
        return 0;
    }
    std::unique_ptr<host::sound_buffer> created;
    if (!Decode_Buffer.empty()) created = Sound_Object->create_buffer(format, Decode_Buffer);
    Decode_Buffer = {};
    if (!created) {
        Error_Box("バッファの作成に失敗");
        return 0;
    }
    *buffer = std::move(created);
    return 1;
}

namespace {

void Apply_Load_Settings(host::sound_buffer& b)
{
    b.set_volume(Music_Volume);
    b.set_pan(Music_Pan);
    b.set_frequency(Music_Frequency);
}

} // namespace

void Load_Ds_Wave(const char* path, int slot)
{
    if (!Valid_Slot(slot)) return;
    if (Load_Wave_Buffer(path, &Sound_Buffer[slot])) Apply_Load_Settings(*Sound_Buffer[slot]);
}

int Load_Ds_Ogg(const char* path, int slot)
{
    if (!Valid_Slot(slot)) return 0;
    if (Load_Ogg_Buffer(path, &Sound_Buffer[slot])) Apply_Load_Settings(*Sound_Buffer[slot]);
    return 1;
}

void Play_Bgm(const char* path, int slot)
{
    // Marked before slot 0 goes, so the volume keys never reach a buffer being replaced.
    Music_Loading = 1;
    if (Sound_Buffer[0]) {
        Sound_Buffer[0]->stop();
        Sound_Buffer[0].reset();
    }
    Load_Ds_Ogg(path, slot);
    Music_Loading = 0; // also when the slot was refused and no decode ran
    if (Sound_Buffer[0]) Sound_Buffer[0]->play_looping();
}

void Apply_Music_Volume()
{
    if (Sound_Buffer[0]) Sound_Buffer[0]->set_volume(Music_Volume);
}

void Dx_Sound_Release()
{
    for (auto& b : Sound_Buffer) {
        if (b) b->stop();
        b.reset();
    }
    Debug_Print("Dx_Sound_Release_2\n");
    Sound_Object.reset();
}
