#pragma once

// The start-up settings defaults and the settings that also live outside the save data.
class TobrenEngineData {
public:
    TobrenEngineData() = delete;

    // Gives every absent setting its default, then applies the gamepad flag, the timing windows,
    // player one's key bindings, the watermark flag and the frame-rate cap. Needs the bound save
    // slot, player one and the main sprite. Nothing is flushed.
    static void initSave();
};
