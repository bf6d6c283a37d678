#pragma once

#include "art/recipe.hpp"
#include "core/pack.hpp"
#include "core/tasks.hpp"

#include <string>
#include <vector>

namespace content {

// Each recipe table adds the jobs that write its files.
void addCharacterJobs(TaskList& jobs, Pack& pack);
void addNoteJobs(TaskList& jobs, Pack& pack);
void addLetterJobs(TaskList& jobs, Pack& pack);
void addMenuJobs(TaskList& jobs, Pack& pack);
void addStageJobs(TaskList& jobs, Pack& pack);
void addHudJobs(TaskList& jobs, Pack& pack);
void addSoundJobs(TaskList& jobs, Pack& pack);
void addMusicJobs(TaskList& jobs, Pack& pack);
void addSongJobs(TaskList& jobs, Pack& pack);
void addTextJobs(TaskList& jobs, Pack& pack);
void addFontJobs(TaskList& jobs, Pack& pack);
void addVideoJobs(TaskList& jobs, Pack& pack);

// The character atlases (for the contact sheet).
const std::vector<AtlasRecipe>& characterAtlases();

} // namespace content
