// The sound-effect bank: 60 slots of short WAVE sounds loaded once at start-up, each play a new voice
// that overlaps the others and feeds the mixer's small reverb, under one master volume.
#include "platform/platform.h"
#include "platform/sound_internal.h"

#include "host/dialog.h"
#include "host/file.h"

#include <climits>
#include <cstdio>
#include <unistd.h>

Dx_Audio_Group* Dx_Audio = nullptr;
Se_Slot* Se_Slots = nullptr;

namespace {

bool Valid_Slot(int slot) { return slot >= 0 && slot < Se_Slot_Count; }

bool Bank_Ready(const Dx_Audio_Group* audio) { return audio && audio->Performance && Se_Slots; }

// The loader: a relative name is looked up in its search directory.
std::unique_ptr<host::sound_buffer> Load_Segment(Dx_Audio_Group* audio, const char* path, std::size_t* frames)
{
    const std::string name = path[0] == '/' ? std::string(path) : audio->Loader_Dir + "/" + path;
    Wave_File wave;
    host::pcm_format format;
    if (Wave_File_Open(&wave, name.c_str(), nullptr, Wave_Mode_Read) != Wave_Ok ||
        !Wave_Pcm_Format(wave.Format, &format))
        return nullptr;
    const std::vector<std::uint8_t> data = Wave_File_Read_All(&wave);
    auto segment = audio->Performance->create_buffer(format, data);
    if (segment) *frames = data.size() / (format.channels * (format.bits / 8));
    return segment;
}

void Stop_All_Se()
{
    for (int i = 0; i < Se_Slot_Count; ++i)
        if (Se_Slots[i].Segment) Se_Slots[i].Segment->stop();
}

} // namespace

void Se_Slot_Ctor(Se_Slot* slot)
{
    slot->Segment.reset();
    slot->Length = 0;
}

void Se_Slot_Dtor(Se_Slot*) {}

int Init_Dx_Audio(Dx_Audio_Group* audio)
{
    Debug_Print("Dx_Audio_0\n");
    Debug_Print("Dx_Audio_1\n");
    audio->Performance = host::audio::open();
    if (!audio->Performance) {
        Debug_Print("Dx_Audio_1_Err\n");
        return 0;
    }
    Debug_Print("Dx_Audio_2\n");
    Debug_Print("Dx_Audio_3\n");
    Debug_Print("Dx_Audio_4\n");
    Debug_Print("Dx_Audio_5\n");
    // The search directory is the start-up directory, up to the system's own path limit.
    char directory[PATH_MAX];
    if (!::getcwd(directory, sizeof directory)) {
        audio->Performance.reset();
        return 0;
    }
    Debug_Print("Dx_Audio_6\n");
    Debug_Print("Dx_Audio_7\n");
    audio->Loader_Dir = directory;
    Debug_Print("Dx_Audio_8\n");
    Se_Slots = new Se_Slot[Se_Slot_Count];
    for (int i = 0; i < Se_Slot_Count; ++i) Se_Slot_Ctor(&Se_Slots[i]);
    return 1;
}

int Load_Se(Dx_Audio_Group* audio, const char* path, int slot)
{
    if (!Bank_Ready(audio) || !Valid_Slot(slot) || !path) return 0;
    std::FILE* probe = host::open_file(path, "rb");
    if (!probe) {
        char text[1024];
        std::snprintf(text, sizeof text, "サウンドファイルがありません:%s", path);
        host::message_box(text, "Err", host::dialog_buttons::ok);
        return 0;
    }
    host::close_file(probe);
    Se_Slot& s = Se_Slots[slot];
    if (s.Segment) s.Segment->stop();
    s.Segment.reset();
    s.Length = 0;
    s.Segment = Load_Segment(audio, path, &s.Length);
    return s.Segment ? 1 : 0;
}

// Every caller asks for an overlapping instance (Se_Play_Secondary), which is all the bank plays.
void Play_Se(Dx_Audio_Group* audio, int slot, int)
{
    if (!Bank_Ready(audio) || !Valid_Slot(slot) || !Se_Slots[slot].Segment) return;
    Se_Slots[slot].Segment->play_once();
}

void Play_Se(int slot)
{
    Play_Se(Dx_Audio, slot, Se_Play_Secondary);
}

void Stop_Se(Dx_Audio_Group* audio, int slot)
{
    if (!Bank_Ready(audio) || !Valid_Slot(slot)) return;
    if (Se_Slots[slot].Segment)
        Se_Slots[slot].Segment->stop();
    else
        Stop_All_Se();
}

int Dx_Audio_Set_Master_Volume(Dx_Audio_Group* audio, int centibels)
{
    if (!audio || !audio->Performance) return 0;
    audio->Performance->set_master_volume(centibels);
    return 1;
}

// The mixer's effect path carries no effects beyond its reverb, which belongs to the path itself:
// there is nothing to take off.
int Clear_Dx_Audio_Fx(Dx_Audio_Group* audio) { return audio && audio->Performance ? 1 : 0; }

int Dx_Audio_Fx(Dx_Audio_Group* audio, int effect) { return effect == 0 ? Clear_Dx_Audio_Fx(audio) : 0; }

void Dx_Audio_Release(Dx_Audio_Group* audio)
{
    if (audio && audio->Performance) audio->Performance->stop_all();
    if (!Se_Slots) return;
    for (int i = 0; i < Se_Slot_Count; ++i) {
        if (Se_Slots[i].Segment) Se_Slots[i].Segment->stop();
        Se_Slots[i].Segment.reset();
        Se_Slots[i].Length = 0;
    }
}

void Free_Se_Slots()
{
    if (!Se_Slots) return;
    for (int i = 0; i < Se_Slot_Count; ++i) Se_Slot_Dtor(&Se_Slots[i]);
    delete[] Se_Slots;
    Se_Slots = nullptr;
}

void Free_Dx_Audio()
{
    if (!Dx_Audio) return;
    Dx_Audio->Performance.reset();
    delete Dx_Audio;
    Dx_Audio = nullptr;
}
