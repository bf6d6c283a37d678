#pragma once

#include "game/menus/SongMetadata.hpp"

#include <optional>
#include <string>

// The music file of a StepMania song on disk: its header's MUSIC taken only as a plain file name
// inside the song's folder. None when the name is not plain or the entry has no file.
std::optional<std::string> stepManiaMusicFile(const SongEntry& song);

// Plays a StepMania song's music as the looping preview at full volume. When its file is not a
// plain name in the folder, is missing or does not decode, no preview plays.
void playStepManiaPreview(const SongEntry& song);
