// A stage's script vocabulary: the name of each type number its scripts hold, what the type puts
// on the stage and how hard it is, how far ahead of the view a record comes due, and which
// triggers the stage program's loop can bring due at all. The program's spawner is keyed by it
// and the script compiler reads it, so the two can never disagree on a number.
#pragma once
#include <climits>
#include <cstdint>
#include <span>
#include <string_view>

enum class TypeKind : uint8_t {
  air,        // flies, or stands in the air of the picture: no place on the map
  ground,     // rides the map; its place on the map is worth printing
  structure,  // a ground building, which comes in 40 pixels above the view instead of 20
};

struct VocabularyType {
  int32_t type;
  const char* name;
  TypeKind kind;
  // What the type's object is made with, the targets it carries included (a craft's pods, a
  // boss's parts); 0: nothing to shoot.
  int32_t hitPoints;
};

// A limit on the triggers of a stage's records, and why it holds.
struct TriggerBound {
  int32_t trigger;
  const char* why;
};

struct StageVocabulary {
  int32_t stage;
  std::span<const VocabularyType> types;
  int32_t lead;  // a record comes due this many lines ahead of the view
  TriggerBound first;
  TriggerBound last;  // INT32_MAX: the loop brings every later trigger due

  // Null when the type has no name in this stage.
  constexpr const VocabularyType* find(int32_t type) const {
    for (const VocabularyType& t : types)
      if (t.type == type) return &t;
    return nullptr;
  }
  constexpr const VocabularyType* find(std::string_view name) const {
    for (const VocabularyType& t : types)
      if (name == t.name) return &t;
    return nullptr;
  }
};

inline constexpr TriggerBound kNoLastTrigger{INT32_MAX, ""};
