/*
 * Plays theme media through the game's mixer library, bound at run time on the first load, which
 * also opens the sound device until close(). Each slot owns what it loaded: music keeps streaming
 * from the bytes its slot holds, while a sound is copied into its chunk and its bytes dropped. All
 * state sits behind one mutex, so any thread may call in. The mixer holds a single music stream,
 * which musicSlot_ records, and each sound plays on the channel whose number is its slot.
 */
#include "platform/media_sdl/sdl_media_player.h"

#include "base/shared_library.h"
#include "platform/media_sdl/mixer_settings.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace vnk::media_sdl {

namespace {

// The run-time name of the player the build found, which the game links.
constexpr const char* kPlayerLibrary = VNK_MIXER_LIBRARY;

// Every mixer and SDL call the player makes; all but tlsCleanup must bind before the library is
// used.
struct Calls {
    decltype(&SDL_InitSubSystem) initSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) quitSubSystem = nullptr;
    decltype(&SDL_GetError) getError = nullptr;
    decltype(&SDL_RWFromConstMem) rwFromConstMem = nullptr;
    decltype(&SDL_RWclose) rwClose = nullptr;
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadMUS_RW) loadMusic = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_VolumeMusic) volumeMusic = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&Mix_LoadWAV_RW) loadSound = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_Playing) playingChannel = nullptr;
    void (*tlsCleanup)() = nullptr;  // SDL 2.0.16 on; none before
};

// The player's calls, bound the first time a file is loaded; nothing, with
// `error` saying why, when the library cannot be had.
const Calls* playerCalls(std::string& error) {
    static std::string why;
    // Bound once for the process on the first call; a failure is kept in `why` and handed to every
    // later caller without retrying.
    static const Calls* const bound = []() -> const Calls* {
        std::string reason;
        void* library = base::openSharedLibrary(kPlayerLibrary, reason);
        if (!library) {
            why = "the game's player cannot be loaded: " + reason;
            return nullptr;
        }
        static Calls c;
        bool all = true;
        // SDL's own calls are found through the mixer's dependency on it.
        const auto bind = [&](auto& call, const char* name) { all = base::bindSharedCall(library, call, name) && all; };
        bind(c.initSubSystem, "SDL_InitSubSystem");
        bind(c.quitSubSystem, "SDL_QuitSubSystem");
        bind(c.getError, "SDL_GetError");
        bind(c.rwFromConstMem, "SDL_RWFromConstMem");
        bind(c.rwClose, "SDL_RWclose");
        bind(c.init, "Mix_Init");
        bind(c.quit, "Mix_Quit");
        bind(c.openAudio, "Mix_OpenAudio");
        bind(c.closeAudio, "Mix_CloseAudio");
        bind(c.allocateChannels, "Mix_AllocateChannels");
        bind(c.loadMusic, "Mix_LoadMUS_RW");
        bind(c.freeMusic, "Mix_FreeMusic");
        bind(c.playMusic, "Mix_PlayMusic");
        bind(c.haltMusic, "Mix_HaltMusic");
        bind(c.volumeMusic, "Mix_VolumeMusic");
        bind(c.playingMusic, "Mix_PlayingMusic");
        bind(c.loadSound, "Mix_LoadWAV_RW");
        bind(c.freeChunk, "Mix_FreeChunk");
        bind(c.playChannel, "Mix_PlayChannelTimed");
        bind(c.haltChannel, "Mix_HaltChannel");
        bind(c.volume, "Mix_Volume");
        bind(c.playingChannel, "Mix_Playing");
        if (!all) {
            why = std::string("the game's player ") + kPlayerLibrary + " lacks a call it needs";
            return nullptr;
        }
        // Optional: its result is ignored, and tlsCleanup stays null when SDL lacks the call.
        base::bindSharedCall(library, c.tlsCleanup, "SDL_TLSCleanup");
        return &c;
    }();
    if (!bound) error = why;
    return bound;
}

// Bound already whenever a slot holds anything.
const Calls& calls() {
    // Reached only after a load has bound the library, since open_ and every slot come from such a
    // load, so the pointer is not null here.
    std::string unused;
    return *playerCalls(unused);
}

// Slots 0 to 15, matching the channels openDevice allocates.
bool validSlot(int slot) { return slot >= 0 && slot < SdlMediaPlayer::kSlots; }

}  // namespace

struct SdlMediaPlayer::Slot {
    theme::MediaRole role = theme::MediaRole::Sound;
    std::string bytes;  // music is read from here while it plays
    // The stream the music reads from `bytes`; closed only after the music is freed.
    SDL_RWops* source = nullptr;
    Mix_Music* music = nullptr;
    Mix_Chunk* chunk = nullptr;
};

SdlMediaPlayer::SdlMediaPlayer() = default;

SdlMediaPlayer::~SdlMediaPlayer() { close(); }

base::Status SdlMediaPlayer::openDevice() {
    // Called under mutex_ from loadSlot; a device already open is kept as it is.
    if (open_) return {};
    const Calls& c = calls();
    if (c.initSubSystem(SDL_INIT_AUDIO) != 0) {
        return base::Status::failure(std::string("no sound device: ") + c.getError());
    }
    c.init(kMixerInit);
    if (c.openAudio(kMixerRate, kMixerFormat, kMixerChannels, kMixerChunk) != 0) {
        const std::string why = c.getError();
        // Undoes Mix_Init and the audio subsystem so a later load can try again from the start.
        c.quit();
        c.quitSubSystem(SDL_INIT_AUDIO);
        return base::Status::failure("no sound device: " + why);
    }
    // Sixteen channels, one per slot, so a sound's slot number is passed straight as its channel.
    c.allocateChannels(kSlots);
    open_ = true;
    return {};
}

void SdlMediaPlayer::release(Slot& slot) {
    const Calls& c = calls();
    // Music is freed before its stream is closed, as the mixer may read from the stream until
    // then.
    if (slot.music) {
        c.freeMusic(slot.music);  // halts it first when it plays
        slot.music = nullptr;
    }
    if (slot.source) {
        c.rwClose(slot.source);
        slot.source = nullptr;
    }
    if (slot.chunk) {
        c.freeChunk(slot.chunk);  // halts the channels that play it
        slot.chunk = nullptr;
    }
}

base::Status SdlMediaPlayer::load(int slot, theme::MediaRole role, std::string bytes) {
    // A bad slot fails before the library is touched, so it never opens the device.
    if (!validSlot(slot)) return base::Status::failure("no such slot");
    std::string error;
    const Calls* c = playerCalls(error);
    if (!c) return base::Status::failure(error);
    const base::Status status = loadSlot(slot, role, std::move(bytes));
    // Loads run on threads that end soon after; SDL gives back what it keeps
    // for a thread (its error text) only for threads of its own making.
    if (c->tlsCleanup) c->tlsCleanup();
    return status;
}

base::Status SdlMediaPlayer::loadSlot(int slot, theme::MediaRole role, std::string bytes) {
    const Calls* c = &calls();
    const std::lock_guard lock(mutex_);
    if (base::Status opened = openDevice(); !opened) return opened;
    // Reloading a slot first frees what it held and drops it as the music slot, so old music stops
    // before its bytes are replaced.
    std::unique_ptr<Slot>& held = slots_[slot];
    if (!held) held = std::make_unique<Slot>();
    release(*held);
    if (musicSlot_ == slot) musicSlot_ = -1;
    held->role = role;
    held->bytes = std::move(bytes);
    // The streams stay ours to close: the mixer's failure paths do not all free them.
    SDL_RWops* source = c->rwFromConstMem(held->bytes.data(), static_cast<int>(held->bytes.size()));
    if (!source) return base::Status::failure(c->getError());
    if (role == theme::MediaRole::Music) {
        // Stored before loading so that release closes the stream on failure too.
        held->source = source;
        held->music = c->loadMusic(source, 0);
        if (!held->music) {
            const std::string why = c->getError();
            release(*held);
            return base::Status::failure(why);
        }
    } else {
        // A sound is copied whole into its chunk.
        held->chunk = c->loadSound(source, 0);
        c->rwClose(source);
        // The chunk holds its own copy, so the bytes go; a failed sound leaves an empty slot that
        // play and playing skip.
        held->bytes.clear();
        if (!held->chunk) return base::Status::failure(c->getError());
    }
    return {};
}

void SdlMediaPlayer::play(int slot, int volume) {
    const std::lock_guard lock(mutex_);
    const auto found = slots_.find(slot);
    if (!open_ || found == slots_.end()) return;
    const Calls& c = calls();
    const Slot& s = *found->second;
    if (s.music) {
        // A theme volume of 32 becomes 32 * 128 / 64 = 64 for the mixer; 100 is clamped to 64 and
        // becomes 128.
        c.volumeMusic(mixerVolume(volume));
        c.playMusic(s.music, -1);  // over and over, as the game plays it
        // The mixer has one music stream, so playing this slot's music replaces any other slot's
        // and makes this the music slot.
        musicSlot_ = slot;
    } else if (s.chunk) {
        c.volume(slot, mixerVolume(volume));
        // Plays once (zero loops) on the slot's own channel with no time limit.
        c.playChannel(slot, s.chunk, 0, -1);
    }
}

void SdlMediaPlayer::stop(int slot) {
    const std::lock_guard lock(mutex_);
    const auto found = slots_.find(slot);
    if (!open_ || found == slots_.end()) return;
    const Calls& c = calls();
    if (found->second->music) {
        // Another slot's music is left playing; only music this slot started is halted.
        if (musicSlot_ == slot) c.haltMusic();
        musicSlot_ = -1;
    } else if (found->second->chunk) {
        c.haltChannel(slot);
    }
}

bool SdlMediaPlayer::playing(int slot) const {
    const std::lock_guard lock(mutex_);
    const auto found = slots_.find(slot);
    if (!open_ || found == slots_.end()) return false;
    const Calls& c = calls();
    // A music slot counts as playing only while its music is the one the mixer holds.
    if (found->second->music) return musicSlot_ == slot && c.playingMusic() != 0;
    return found->second->chunk && c.playingChannel(slot) != 0;
}

void SdlMediaPlayer::close() {
    const std::lock_guard lock(mutex_);
    if (!open_) return;
    const Calls& c = calls();
    // Halts everything, frees each slot, then shuts the mixer and audio subsystem in the reverse
    // of openDevice's order; a later load opens the device again.
    c.haltMusic();
    c.haltChannel(-1);
    for (auto& [index, slot] : slots_) release(*slot);
    slots_.clear();
    musicSlot_ = -1;
    c.closeAudio();
    c.quit();
    c.quitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

}  // namespace vnk::media_sdl
