#pragma once
// The main program's "continue at" points: a routine returns the point where
// the main program goes on, and the dispatch loop that owns them goes there.
namespace tv {

enum class Next {
  TOWNMENU,      // the town menu with its banner, frame and party table
  TOWNMENUTEXT,  // only the town menu's question and entries
  NEWEXPEDITION, // town key 7
  RESUME,        // town key 8
  MAZE,          // the maze turn loop
  WIPEOUT,       // the end of a party that can no longer act
  PROGRAMEND,
};

}  // namespace tv
