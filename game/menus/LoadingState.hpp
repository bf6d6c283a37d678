#pragma once

#include "engine/assets/asset_store.hpp"
#include "game/shell/MusicBeatState.hpp"

#include <memory>
#include <string>

class MultiCallback;

namespace engine {
class Sprite;
}

// The level switch in front of every start of a song, and a loading screen that waits for the
// song's audio and the asset libraries before it switches on. No screen opens the loading screen:
// every caller goes through getNextState and switches itself.
class LoadingState : public MusicBeatState {
public:
    LoadingState(std::shared_ptr<engine::State> target, bool stopMusic);

    std::shared_ptr<engine::State> target;
    bool stopMusic;
    // Counts the loads still pending; made once the song library is ready.
    std::shared_ptr<MultiCallback> callbacks;
    std::shared_ptr<engine::Sprite> logo;
    std::shared_ptr<engine::Sprite> palDance;
    bool danceLeft = false;

    // Sets the current level to "week" + the story week, stops the music when asked, and hands
    // the target back; a song session whose chart cannot be played (see SongRefusal.hpp) is
    // refused with an alert, and the menu to go back to comes instead.
    static std::shared_ptr<engine::State> getNextState(std::shared_ptr<engine::State> target,
                                                       bool stopMusic = false);
    // getNextState, then the switch to the target.
    static void loadAndSwitchState(std::shared_ptr<engine::State> target, bool stopMusic = false);
    // The instrumental and vocal track of the chosen chart.
    static std::string getSongPath();
    static std::string getVocalPath();
    // The library "songs", loaded first when it is not loaded yet.
    static engine::AssetFuture<engine::LibraryPtr> initSongsManifest();

    void create() override;
    void beatHit() override;
    void update(double elapsed) override;
    void destroy() override;

    // Nothing when the library is loaded; raises engine::Error("Missing library: " + name)
    // when it is not registered either; otherwise loads it and counts it as pending.
    void checkLibrary(const std::string& library);
    // Nothing when the sound is cached; otherwise loads it and counts it as pending.
    void checkLoadSong(const std::string& path);
    // Stops the music when asked and switches to the target.
    void onLoad();

private:
    void startLoads();
};
