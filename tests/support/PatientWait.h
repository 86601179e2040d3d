#pragma once

// How long a test waits for an event before it calls it missing. The waits end as soon as the
// event comes, so the bound is set far beyond what a loaded machine needs.
inline constexpr int kEventWaitMs = 60000;
