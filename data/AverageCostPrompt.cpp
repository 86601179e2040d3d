/*
 * Keeps the current average-cost prompt in one file-level pointer, null until set.
 */
#include "AverageCostPrompt.h"

namespace {
AverageCostPrompt* g_prompt = nullptr;
}

void SetAverageCostPrompt(AverageCostPrompt* prompt) {
    g_prompt = prompt;
}

AverageCostPrompt* CurrentAverageCostPrompt() {
    return g_prompt;
}
