/*
 * Swaps values with the running modchart once per call: song state goes in, the script's update
 * runs, and the script's variables are then applied to cameras, HUD and receptors. The order
 * matters, since the script must see current values and its answers must be read after it ran. A
 * variable the script never set reads as false or 0 through scriptBool and scriptFloat.
 */
#include "game/gameplay/PlayState.hpp"

#include "engine/fx/bar.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/text/text.hpp"
#include "engine/util/math.hpp"
#include "game/actors/HealthIcon.hpp"
#include "game/actors/StaticArrow.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/HelperFunctions.hpp"
#include "game/shell/PlayStateChangeables.hpp"

void PlayState::exchangeWithScript(double elapsed) {
    if (!executeModchart || !luaModchart || !songStarted) {
        return;
    }
    const auto& world = engine::G::camera();
    scriptSetVar("songPos", engine::Value(Conductor::songPosition));
    scriptSetVar("hudZoom", engine::Value(camHUD ? camHUD->zoom : 1.0));
    scriptSetVar("curBeat", engine::Value(HelperFunctions::truncateFloat(curDecimalBeat, 3)));
    scriptSetVar("cameraZoom", engine::Value(world ? world->zoom : 1.0));

    scriptCall("update", {engine::Value(elapsed)});
    updateScriptWiggles(elapsed);

    // From here on the script has the last word. These settings are overwritten on every call, so
    // a value set elsewhere lasts only until the next one.
    PlayStateChangeables::useDownscroll = scriptBool("downscroll");
    if (world) {
        world->angle = scriptFloat("cameraAngle");
    }
    if (camHUD) {
        camHUD->angle = scriptFloat("camHudAngle");
    }

    // The variable is inverted: a script that never sets it leaves the HUD parts visible.
    const bool hudShown = !scriptBool("showOnlyStrums");
    for (engine::Basic* part :
         {static_cast<engine::Basic*>(healthBarBG.get()),
          static_cast<engine::Basic*>(tobrenEngineWatermark.get()),
          static_cast<engine::Basic*>(healthBar.get()), static_cast<engine::Basic*>(iconP1.get()),
          static_cast<engine::Basic*>(iconP2.get()), static_cast<engine::Basic*>(scoreTxt.get())}) {
        if (part) {
            part->visible = hudShown;
        }
    }

    const bool line1 = scriptBool("strumLine1Visible");
    const bool line2 = scriptBool("strumLine2Visible");
    // The strumLine variables default to false like the others, so a script host that does not
    // define them hides the receptors. Both groups may be shorter than four, hence the check for
    // each index.
    for (int i = 0; i < 4; ++i) {
        if (strumLineNotes && i < strumLineNotes->length() &&
            strumLineNotes->members()[size_t(i)]) {
            strumLineNotes->members()[size_t(i)]->visible = line1;
        }
        if (playerStrums && i < playerStrums->length() && playerStrums->members()[size_t(i)]) {
            playerStrums->members()[size_t(i)]->visible = line2;
        }
    }

    // Done last so the note layers pick up the angle just read from the script. Copying earlier
    // would leave notes one call behind the HUD.
    if (camHUD) {
        for (auto* layer : {camNotes.get(), camSustains.get()}) {
            if (layer) {
                layer->zoom = camHUD->zoom;
                layer->x = camHUD->x;
                layer->y = camHUD->y;
                layer->angle = camHUD->angle;
            }
        }
    }
}

std::pair<double, double> PlayState::scriptFollowOffsets() {
    if (!luaModchart) {
        return {0, 0};
    }
    // toInt makes the offsets whole numbers before they are added to the camera target.
    return {double(engine::math::toInt(scriptFloat("followXOffset"))),
            double(engine::math::toInt(scriptFloat("followYOffset")))};
}
