// The attract stage's hooks. The stage scrolls and its script is walked from the first frame;
// what its records create and the logo's dots come with the attract enemies and the logo.
#include "title/title.h"

void loadLogoDots() {}

void createAttractObject(const SpawnRecord&) {}
