#pragma once

// The declared type of the holder's second video slot; nothing makes one.
class VideoHandler {};
