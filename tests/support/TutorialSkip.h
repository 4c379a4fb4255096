#pragma once


namespace testing_support {

// Makes the loaded scene's tutorial start as completed at the first frame, for tests of the game past
// it: random customers, the shops and the bin shown, the day end running.
void SkipTutorial();
// Puts the running scene's tutorial at its end, as a game saved after the tutorial restores it.
void CompleteTutorial();

}  // namespace testing_support
