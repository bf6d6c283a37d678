#pragma once

#include "engine/gfx/bitmap_filter.hpp"
#include "engine/scene/typed_group.hpp"
#include "engine/util/geom.hpp"
#include "engine/util/value.hpp"
#include "game/actors/Note.hpp"
#include "game/actors/StaticArrow.hpp"
#include "game/shell/MusicBeatState.hpp"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SongData;
struct SectionData;
class Stage;
class Character;
class Hero;
class HealthIcon;
class WiggleEffect;
class BattleToken;
class DialogueBox;
class Replay;
class Analysis;
class ModchartState;
class WebmHandler;
class SpeedEffectLease;

namespace smTools {
class SMFile;
}

namespace engine {
class Sound;
class Sprite;
class Text;
class Bar;
class Camera;
class Object;
class Timer;
class Tween;
class Trail;
class Emitter;
class KeyboardEvent;
class EventDispatcher;
} // namespace engine

// The gameplay session: plays one chart from its setup to its end. A menu sets the statics
// (chart, story flag, week, difficulty, playlist) and switches to a new PlayState; everything
// else is built by create.
//
// The layout below is shared by the gameplay files. Each gameplay branch adds the declarations of
// its own operations in its own marked block and leaves the rest alone.
class PlayState : public engine::StateOf<PlayState, MusicBeatState> {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    using SpriteGroup = engine::TypedGroup<engine::Sprite>;
    using SpriteGroupPtr = std::shared_ptr<SpriteGroup>;
    using NoteGroup = engine::TypedGroup<Note>;
    using ArrowGroup = engine::TypedGroup<StaticArrow>;
    using TimerPtr = std::shared_ptr<engine::Timer>;
    using EmitterPtr = std::shared_ptr<engine::Emitter>;
    using TextPtr = std::shared_ptr<engine::Text>;
    using CameraPtr = std::shared_ptr<engine::Camera>;

    // Reads SONG (which must be set) for songLowercase.
    PlayState();
    ~PlayState() override;

    // ---- Statics: set by menus, overlays and the script host; carried between sessions ----

    static PlayState* instance;
    static std::shared_ptr<SongData> SONG;
    static bool isStoryMode;
    static int32_t storyWeek;
    static int32_t storyDifficulty;
    static std::vector<std::string> storyPlaylist;
    static int32_t weekSong;
    static int32_t weekScore;
    static bool isSM;
    static std::shared_ptr<smTools::SMFile> sm;
    static std::optional<std::string> pathToSm;
    static bool loadRep;
    static std::shared_ptr<Replay> rep;
    // Ends a watched replay, so that the next song started anywhere is played, not watched.
    static void endReplayPlayback();
    static bool streaming;
    // The song's opening dialogue is still to be shown in this story run.
    static bool dia;
    // The story intro video has not been played in this process yet.
    static bool aaaaaaaaaaaaaa;
    static bool offsetTesting;
    static bool inResults;
    static bool theFunne;
    static int32_t sicks;
    static int32_t goods;
    static int32_t bads;
    static int32_t shits;
    static int32_t misses;
    static int32_t storydeaths;
    static int32_t highestCombo;
    static int32_t campaignSicks;
    static int32_t campaignGoods;
    static int32_t campaignBads;
    static int32_t campaignShits;
    static int32_t campaignMisses;
    static int32_t campaigndeaths;
    static int32_t campaignScore;
    static int32_t repPresses;
    static int32_t repReleases;
    static double daPixelZoom;
    static double timeCurrently;
    static double timeCurrentlyR;
    // Per-song offset in ms, from the song's offset file.
    static double songOffset;
    // Song position to start from; notes before it are dropped.
    static double startTime;
    static double songRate;
    static std::array<bool, 4> noteBools;
    static std::shared_ptr<ArrowGroup> strumLineNotes;
    static std::shared_ptr<ArrowGroup> playerStrums;
    static std::shared_ptr<ArrowGroup> cpuStrums;
    static std::shared_ptr<ModchartState> luaModchart;
    static std::shared_ptr<Character> rival;
    static std::shared_ptr<Character> pal;
    static std::shared_ptr<::Hero> hero;
    static std::shared_ptr<::Stage> Stage;
    // Camera target carried over from the previous song of a week.
    static std::shared_ptr<engine::Object> prevCamFollow;
    static std::shared_ptr<WebmHandler> webmHandler;
    static std::shared_ptr<engine::Sound> trainSound;
    static SpritePtr songPosBG;
    static std::shared_ptr<engine::Bar> songPosBar;

    // ---- Song and timing ----

    std::string curSong;
    std::string songLowercase;
    double songLength = 0;
    double songTime = 0;
    int32_t previousFrameTime = 0;
    int32_t lastReportedPlayheadPosition = 0;
    int32_t curSection = 0;
    SectionData* currentSection = nullptr;
    bool generatedMusic = false;
    bool startingSong = false;
    bool songStarted = false;
    bool startedCountdown = false;
    bool endingSong = false;
    bool canPause = false;
    bool paused = false;
    bool stopUpdate = false;
    int32_t currentBPM = 0;
    int32_t updateFrame = 0;
    std::vector<double> pastScrollChanges;
    std::shared_ptr<engine::Sound> vocals;
    TimerPtr startTimer;

    // ---- Notes and receptors ----

    std::shared_ptr<NoteGroup> notes;
    std::deque<std::shared_ptr<Note>> unspawnNotes;
    SpritePtr strumLine;
    std::shared_ptr<Note> swagNote;
    std::vector<std::shared_ptr<Note>> closestNotes;
    std::array<bool, 4> keys = {false, false, false, false};
    bool upHold = false;
    bool downHold = false;
    bool leftHold = false;
    bool rightHold = false;
    std::array<std::string, 4> dataSuffix = {"LEFT", "DOWN", "UP", "RIGHT"};
    std::array<std::string, 4> dataColor = {"purple", "blue", "green", "red"};
    std::vector<std::shared_ptr<Note>> visibleNotes;
    std::vector<SpritePtr> visibleCombos;
    double speed = 1.7;
    // Status effects forcing up- or down-scroll placement.
    bool doup = false;
    bool dodown = false;

    // ---- Scoring ----

    double health = 1;
    double healthBattle = 100;
    int32_t combo = 0;
    int32_t songScore = 0;
    int32_t songScoreDef = 0;
    double accuracy = 0;
    double accuracyDefault = 0;
    double totalNotesHit = 0;
    double totalNotesHitDefault = 0;
    int32_t totalPlayed = 0;
    bool fc = true;
    bool ss = false;
    int32_t nps = 0;
    int32_t maxNPS = 0;
    // Wall-clock times (ms) of the hits of the last second, for notes per second.
    std::vector<double> notesHitArray;
    std::vector<double> hits;
    double offsetTest = 0;
    int32_t timeShown = 0;
    TextPtr currentTimingShown;
    int32_t mashing = 0;
    int32_t mashViolations = 0;
    int32_t etternaModeScore = 0;
    bool perfectMode = false;
    int32_t debugNum = 0;

    // ---- Replay record ----

    // [strum time or song position, sustain length (-1 piece, 0 miss), lane, timing ms].
    std::vector<std::array<double, 4>> saveNotes;
    std::vector<std::string> saveJudge;
    std::shared_ptr<Analysis> replayAna;

    // ---- HUD ----

    SpritePtr healthBarBG;
    std::shared_ptr<engine::Bar> healthBar;
    std::shared_ptr<HealthIcon> iconP1;
    std::shared_ptr<HealthIcon> iconP2;
    TextPtr scoreTxt;
    double originalX = 0;
    TextPtr replayTxt;
    TextPtr botPlayState;
    TextPtr tobrenEngineWatermark;
    TextPtr songName;
    // The value the song position bar shows.
    double songPositionBar = 0;

    // ---- Cameras ----

    CameraPtr camGame;
    CameraPtr camHUD;
    CameraPtr camBattle;
    CameraPtr aaasss;
    CameraPtr camSustains;
    CameraPtr camNotes;
    std::shared_ptr<engine::Object> camFollow;
    bool camZooming = false;
    engine::FilterList filterList = engine::makeFilterList();

    // ---- Characters and stage props ----

    int32_t palSpeed = 1;
    bool idleToBeat = false;
    int32_t idleBeat = 2;
    std::shared_ptr<engine::Trail> rivaltrail;
    std::shared_ptr<engine::Trail> notetrail;
    int32_t trailval = 0;
    SpritePtr ex1Boppers, ex2Boppers, ex3Boppers, ex4Boppers, ex5Boppers, ex6Boppers;
    SpritePtr xbeat1Boppers, xbeat2Boppers, xbeat3Boppers, xbeat4Boppers, xbeat5Boppers,
        xbeat6Boppers;
    bool fastCarCanDrive = true;
    bool trainMoving = false;
    double trainFrameTiming = 0;
    int32_t trainCars = 8;
    bool trainFinishing = false;
    int32_t trainCooldown = 0;
    bool startedMoving = false;
    bool danced = false;
    int32_t lightningStrikeBeat = 0;
    int32_t lightningOffset = 8;
    int32_t curLight = 0;
    bool allowedToHeadbang = false;
    bool triggeredAlready = false;
    bool randomVar = false;

    // ---- Dialogue and cut-scenes ----

    std::vector<std::string> dialogue = {"rival:blah blah blah", "hero:coolswag"};
    std::vector<std::string> dialogue2 = {"rival:blah blah blah", "hero:coolswag"};
    // The opening dialogue box (story mode), and the closing one.
    std::shared_ptr<DialogueBox> doof;
    std::shared_ptr<DialogueBox> doof2;
    bool talking = true;
    bool inCutscene = false;
    bool useVideo = false;
    bool playingDathing = false;
    SpritePtr videoSprite;
    bool removedVideo = false;
    double videoVolume = 1;
    bool alreadyskip = false;

    // ---- Lua ----

    bool executeModchart = false;
    std::vector<std::shared_ptr<WiggleEffect>> luaWiggles;
    int32_t currentLuaIndex = 0;
    // Its shader is shared by the health bar, its background and the icons.
    std::shared_ptr<WiggleEffect> wiggle;
    std::shared_ptr<WiggleEffect> wiggleEffect;
    std::shared_ptr<WiggleEffect> waveEffect;
    SpritePtr waveSprite;
    std::shared_ptr<WiggleEffect> funneEffect;

    // ---- Status-effect notes ----

    int32_t luck = 10;
    double poison = 0;
    double weak = 0;
    double healthincrease = 0;
    double regenincrease = 0;
    bool haseffect = true;
    bool noteluckyAnim = false;
    SpritePtr regenicon, poisonicon, invisicon, stronkicon, weakicon, blindicon, speedicon,
        luckicon;
    EmitterPtr emitterregen, emitterpoison, emitterinvis, emitterstronk, emitterweak, emitterblind,
        emitterspeed, emitterluck;
    TimerPtr regentimer, poisontimer, invistimer, stronktimer, weaktimer, blindtimer, speedtimer,
        lucktimer, levtimer, lev2timer, lev3timer;
    SpritePtr blackblind;

    // ---- Battle box and attacks ----

    std::shared_ptr<BattleToken> ball;
    SpritePtr box, bigbox, boxblack, hpbarBattle, battlebar;
    SpriteGroupPtr fallingHearts;
    TextPtr hp;
    TextPtr hptxt;
    bool fakemode = false;
    bool realfakemode = false;
    bool canhurt = false;
    bool candie = true;
    bool cannotDie = false;
    bool getem = false;
    bool made = false;
    bool canarrow = false;
    double aaa = 0;
    SpriteGroupPtr heartbull, spadebomb, spadebullet, scythebomb, scythebullet, tntthing, tntthing2,
        arrowattack, scythelight, slight;
    SpritePtr blade, blade2, bladef, blade2f;
    TimerPtr spadetimer, scythetimer, bombtimer, heartTimer;
    SpritePtr b, w, aa, cutsceneBackdrop, btnt, btnt2;

    // ---- TNT and product scenery ----

    SpritePtr heroShield, qortnt, boom, redthing, redeffect, redeffect2, sad;
    TextPtr tntLabel;
    bool seentnt = false;
    bool tnttime = false;
    bool checkqor = false;
    bool checkheroanim = false;
    int32_t taps = 0;

    // ---- Screen effects ----

    bool isx = false;
    bool doshader = false;
    bool cantshake = false;
    int32_t xnumber = 0;
    int32_t funnynumber = 3;
    double chromnumber = 0;
    std::shared_ptr<engine::Tween> colorTween;

    // ---- Misc ----

    bool isSMFile = false;
    bool usedTimeTravel = false;
    int32_t currentFrames = 0;
    bool doAnything = false;
    std::string storyDifficultyText;
    std::string iconRPC;
    std::string detailsText;
    std::string detailsPausedText;
    std::shared_ptr<SongData> cleanedSong;

    // ==== Session: construction, setup, HUD, countdown, chart, receptors, song end ====

    // Setup: builds the whole scene in its fixed order, then starts the intro.
    void create() override;
    // The session's end: its script host is closed while what it refers to is alive.
    void destroy() override;
    void openSubState(std::shared_ptr<engine::SubState> subState) override;
    void closeSubState() override;

    // The script host's way to add and remove its own display objects.
    void addObject(std::shared_ptr<engine::Basic> object);
    void removeObject(const std::shared_ptr<engine::Basic>& object);

    // HUD
    void buildHud();

    // Countdown, song start, resync and pause
    void startCountdown();
    void startSong();
    void resyncVocals();
    void focusOut();
    void focusIn();
    // The pause menu at the player character's screen position.
    void openPauseMenu();

    // Chart to notes
    void generateSong(const std::string& dataPath);
    void recalculateAllSectionTimes();
    SectionData* getSectionByTime(double ms);
    void poggers(bool cleanTheSong = false);
    static int sortByTime(const std::shared_ptr<Note>& a, const std::shared_ptr<Note>& b);
    // Strum-time difference truncated toward zero: notes under 1 ms apart compare equal.
    static int strumTimeDifference(const std::shared_ptr<Note>& a, const std::shared_ptr<Note>& b);
    // Stable sort of a note list by strumTimeDifference.
    static void sortByStrumDifference(std::vector<std::shared_ptr<Note>>& list);
    // The folder holding the song's offset file; none for a key that could leave the data folder.
    static std::optional<std::string> offsetFolder();
    // Reads the song's offset file (creating "0.offset" when there is none) into songOffset.
    static void loadSongOffset();

    // Receptors
    void generateStaticArrows(int player);
    void appearStaticArrows();

    // Song end
    void endSong();
    // Chart title to score key: spaces to "-", two old names mapped, case kept.
    static std::string scoreKey(const std::string& song);

    // The presence texts of song start, pause and resume.
    void presenceAtSongStart();
    std::string presenceScoreState() const;

    // ==== Frame update, notes, held keys, input, hits, pop-ups ====

    void update(double elapsed) override;
    // Stage key listeners: a press picks the note it hits, a release frees the lane. Both take
    // the song where it was at the event's own time.
    void handleInput(const engine::KeyboardEvent& event);
    void releaseInput(const engine::KeyboardEvent& event);
    // The song clock at `moment` (clock::monotonicSeconds()) near now, as the frame update would
    // have set it then; the frame's own position for no moment.
    double songPositionAt(const std::optional<double>& moment) const;
    // The lane a key plays: the arrow keys, overridden by the saved binds; -1 for none.
    static int laneOfKey(int keyCode);

    // The frame's input pass: held sustains, gamepad presses, bot play, idle, receptors.
    void heldKeysPass();
    // One note's move for the frame, with the lanes held this frame.
    void notePass(const std::shared_ptr<Note>& note, const std::array<bool, 4>& holdArray);

    // Every hit and every miss of a player note goes through these two.
    void goodNoteHit(const std::shared_ptr<Note>& note, bool resetMashViolation = true);
    void noteMiss(int direction = 1, const std::shared_ptr<Note>& daNote = nullptr);
    void pressArrow(StaticArrow& receptor, int idCheck, const Note& note);
    // Replay look-ups by exact strum time; null and -1 when the replay has no such entry.
    std::optional<std::array<double, 4>> findByTime(double time) const;
    int findByTimeIndex(double time) const;

    // Score, health, counters and the pop-up of one judged plain note.
    void popUpScore(const std::shared_ptr<Note>& daNote);
    void updateAccuracy();
    static int32_t getRatesScore(double rate, double score);

    // Reachable by name only.
    int getKeyPresses(const std::shared_ptr<Note>& note);
    void noteCheck(const std::array<bool, 4>& controlArray, const std::shared_ptr<Note>& note);
    static std::optional<std::string> getKey(int charCode);
    static bool NearlyEquals(double value1, double value2, double unimportantDifference = 10);

    // The outcome of a status-effect note's luck roll.
    enum class LuckRoll { Good, MoreLuck, Bad };
    LuckRoll rollLuck();
    // The lane 0..3 of a note.
    static int laneOf(const Note& note);
    // Layout of the notes this frame: the setting, unless a flip effect turns it round.
    bool downscrollLayout() const;

private:
    // When the frame update last set the song clock.
    double songClockMoment_ = 0;

    // One press of the held-key pass, for the replay's analysis.
    struct PressRecord {
        double hitTime = 0;
        std::optional<std::array<double, 3>> nearestNote;
        bool hit = false;
        std::string judgement;
        int key = 0;
    };

    void spawnNextNote();
    void rebuildTempoSegments();
    void followTempoSegments();
    void dropFinishedVideo();
    void exchangeWithScript(double elapsed);
    void updateNotesPerSecond();
    void checkPauseKey();
    void placeHealthIcons();
    void advanceSongClock();
    void followSection();
    void cheerOnBeat();
    void easeZoom();
    void applyFixedBeats();
    void checkDeathAndReset();
    void restoreChartSpeed();
    void freezeForDeath();
    void stopSongAudio();
    void leaveAfterDeath(bool battleOnly);
    void settleReceptors();
    void applyHealthDrains(double elapsed);
    void updateEffectState();
    void driftOpponent();

    void placeNote(Note& note, const std::array<bool, 4>& holdArray);
    void opponentHit(const std::shared_ptr<Note>& note);
    void followReceptor(Note& note);
    void chargeLateNote(const std::shared_ptr<Note>& note);
    void chargeMissedChain(Note& note);
    void removeNote(const std::shared_ptr<Note>& note, bool destroy);
    // goodNoteHit with a judgement given by the caller instead of the timing's.
    void judgeAndHit(const std::shared_ptr<Note>& note, bool resetMashViolation,
                     const std::optional<std::string>& givenRating);

    void gamepadPresses(const std::array<bool, 4>& holdArray, const std::array<bool, 4>& pressArray,
                        std::array<std::optional<PressRecord>, 4>& presses);
    void autoPlay();
    void returnHeroToIdle();

    void applyJudgement(const Note& note);
    void showComboDigits(const engine::Sprite& rating, bool antialiasing);
    void fadeJudgement(const std::shared_ptr<engine::Sprite>& rating,
                       const std::shared_ptr<engine::Sprite>& comboSpr);
    std::weak_ptr<PlayState> weakSelf();

    // The song's script, through the host; quiet without one.
    void scriptCall(const std::string& function, std::vector<engine::Value> args);
    void scriptSetVar(const std::string& name, engine::Value value);
    bool scriptBool(const std::string& name) const;
    double scriptFloat(const std::string& name) const;
    void updateScriptWiggles(double elapsed);
    std::pair<double, double> scriptFollowOffsets();
    void registerNoteWithScript(const std::shared_ptr<Note>& note, int id);

    // Replay records.
    std::optional<std::string> replayJudgementAt(int index) const;
    double replaySafeFrames() const;
    void appendAnalysis(const PressRecord& press);

    // The roll's outcome handed to the status effects.
    void applyLuckRoll(LuckRoll roll);
    engine::Point battleHeartScreenPosition() const;

public:
    // ==== Scenery, trophies, cutscenes, beat and step events, props, effects (branch scripted)
    // ====

    // Beat and step events: the dancing and camera rules, the stage props, the Lua callbacks
    // and the songs' scripted beats and steps.
    void stepHit() override;
    void beatHit() override;

    // Trophies: the music's completion awards the song's trophies and, 2 s later, ends the
    // song. Nothing is awarded while a replay plays back. trophygot shows one pop-up; the name
    // only goes to the log.
    void checkfortrophy();
    void trophygot(std::string_view trophy = {});

    // Dialogue scenes over a backdrop before and after a song, and a background video.
    void academyIntro(std::shared_ptr<DialogueBox> dialogueBox);
    void academyOutro(std::shared_ptr<DialogueBox> dialogueBox);
    void backgroundVideo(const std::string& source);
    // Takes the background video's window focus handlers off again (when the video has ended).
    void removeFocusHandlers();

    // Stage props: the passing car, the train, lightning, and the zoom-in of setup.
    void fastCarDrive();
    void resetFastCar();
    void trainStart();
    void updateTrainPos();
    void trainReset();
    void lightningStrike();
    void tweenCamIn();

    // Status-effect notes: the outcomes of a hit on one.
    void badeffect();
    void goodeffect();
    void luckincrease();

    // The red pulse of "iron-will": the overlay and the backdrop.
    void a();
    void doredthing();

    // Song-specific scenery, called by setup at its marked points.
    void buildIronWillBackdrop();
    void buildEffectEmitters();
    void buildShieldAndTnt();
    void buildSongScenery();
    void buildExplosion();
    void buildEffectIcons();
    void buildRedOverlay();
    void buildHeartSprite();

private:
    // Beat events
    void spawnArrowAttack();
    void runSongBeats();
    void bopOnlookers();
    void opponentBeat();
    void zoomOnBeat();
    void singersBeat();
    void stagePropsBeat();
    // Step events
    void switchSlowBacks();
    void runSongSteps();
    // Trophies
    bool awardTrophy(std::string_view key);
    void addToMissTotal();
    // Cutscenes
    void showDialogueScene(std::shared_ptr<DialogueBox> dialogueBox, double backdropAlpha,
                           const CameraPtr& camera, void (*withoutDialogue)(PlayState&));
    void watchWindowFocus();
    int focusOutHook_ = 0;
    int focusInHook_ = 0;
    // Status effects
    bool speedActive() const;
    void startSpeed();
    bool startFlip();
    std::shared_ptr<SpeedEffectLease> speedLease_;

public:
    // ==== Battle box and projectiles (branch battle) ====

    // The battle heart, built at setup for every song and shown only by the battle box.
    void buildBattleToken();

    // Battle box: enters the mode (once per song), moves the heart from the held keys, and
    // takes one hit while the heart can be hurt.
    void getfake();
    void moveball();
    void hurta();
    // The frame update's share, at its marked points: the box rules after the drains (heart
    // movement, HP counter, hurt flag, projectile hits, the X key's slow toggle); the big scythes'
    // companions following them; after the base update, the big scythes' spin and blade hit.
    void battleBoxRules();
    void followBigScythes();
    void spinBigScythes();
    // Stops the repeating wave timers that exist (death by box HP, the reset key).
    void deactivateWaveTimers();

    // The waves, each started once by the one before it or by the song's events.
    void bulletTime();
    void scythetime();
    void bigscythe();
    void movescythe();
    void battleBombTime();
    void finalAttack();

    // The fuse cycle on each carrier group: every member, retired ones included, burns down
    // once more; a carrier still on screen (y > 0) bursts into its projectiles, then every spent
    // carrier is moved out of play. `arms` also lets projectiles hurt from then on.
    void fuseScytheBombs();
    void fuseScytheLights();
    void fuseSpadeBombs(bool arms = false);
    void fuseFallingHearts(bool arms = false);

    // TNT: one throw; a counted SPACE press; the explosion.
    void tnt();
    void checktaps();
    void checkhero();

    // The battle box's fields and operations by name (once per process).
    static void registerBattleProps();

private:
    void resetSongCounters();
    void copySessionSettings();
    void buildCameras();
    void ensureChart();
    void loadChartAndTempo();
    void applySongSpeed();
    void loadDialogue();
    void buildCharacters();
    void buildStage();
    engine::Point placeCamera();
    void buildStrumLine();
    void buildLua();
    void dropNotesBeforeStartTime();
    void buildCameraTarget(engine::Point camPos);
    void startIntro();
    void attachKeyListeners();
    void detachKeyListeners();
    void buildSongPositionBar(bool fromChart);
    void countdownTick(int counter);
    void showCountdownImage(const std::string& image, bool pixel, bool last);
    void resumePresence();
    void endStorySong();
    void endFreeplaySong();
    void openResults();

    // Key listeners on the stage, removed at song end and on destruction.
    int keyDownListener_ = 0;
    int keyUpListener_ = 0;
    engine::EventDispatcher* keyStage_ = nullptr;
    // The start timer was stopped by a pause and is to run again on resume.
    bool startTimerHeldByPause_ = false;
    int countdownCounter_ = 0;
};
