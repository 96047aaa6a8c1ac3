// The word the launcher passes the title program first, so that the title runs only when the
// launcher started it. Nine lower-case letters; both sides include this one copy.
#pragma once

inline constexpr char kTitleToken[] = "dawnpatrl";
