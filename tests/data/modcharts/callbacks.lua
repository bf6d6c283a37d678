-- An ordinary script: callbacks, objects and globals.
local beats = 0
function start(song)
    camHUD:tweenZoom(1.1, 0.5)
    createWiggle(2, 4, 1)
end
function update(elapsed)
    cameraAngle = math.sin(songPos / 1000) * 2
    showOnlyStrums = curBeat > 8
end
function beatHit(beat)
    beats = beat
    if beat % 4 == 0 then receptor_0:tweenPos(100, 200, 0.2) end
end
function stepHit(step) downscroll = step % 64 < 32 end
function keyPressed(key) followXOffset = #key end
