// The setup screen's UI kit: everything the setup program draws, in VGA mode 12h (640 x 480,
// 16 colours, four planes of 80 bytes a row), through the graphics controller and the
// sequencer; plus the menu key reader and the message box.
//
// Colours are the mode's power-on indices 0-15. Rectangles and lines take pixel columns; text
// and window slots take byte columns (0-79, 8 pixels each); rows are always pixel rows. No
// drawing clips: callers keep inside 640 x 480 (the VGA window itself refuses anything
// outside its planes). Every drawing operation leaves the graphics controller neutral:
// set/reset enable 0, bit mask 0xFF, write mode 0, function replace, map mask 15.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

// Edge styles of drawBevelBox and openWindow.
constexpr int kEdgeNone = 0;
constexpr int kEdgeRaised = 1;  // light top and left, dark bottom and right
constexpr int kEdgeSunken = 2;

// Menu buttons: a list's button i has its top 26 i rows below the first's and is 26 rows high.
constexpr int kButtonPitch = 26;

void setGraphicsMode();
void setTextMode();

void paintScreen(int colour);
// Pixels x0..x1 of row y, both included.
void fillSpan(int x0, int y, int x1, int colour);
void drawLine(int x0, int y0, int x1, int y1, int colour);
// Filled: rows y0..y1 - 1 in the colour. Edges (raised or sunken): top, bottom, left, right.
void drawBevelBox(int x0, int y0, int x1, int y1, int colour, int edgeStyle, bool filled);
// Inverts pixels x0..x1 of row y (each colour index XOR 15); twice restores them.
void xorSpan(int x0, int y, int x1);
// xorSpan for rows y0..y1 - 1.
void xorBar(int x0, int y0, int x1, int y1);
// Not used by the setup program: one pixel; nothing happens off the screen.
void putPixel(int x, int y, int colour);

// The bytes of byte columns left..right of row y, plane 0 first, then planes 1, 2 and 3.
void saveRow(int leftColumn, int y, int rightColumn, uint8_t* buffer);
void restoreRow(int leftColumn, int y, int rightColumn, const uint8_t* buffer);

// A rectangle of the screen saved under a window, to be put back when it closes. Slot 0 is
// for first-level dialogs, 1 for the player picker and the Sound Blaster dialog, 2 for the
// port, IRQ and DMA pickers, 3 for the message box.
struct WindowSlot {
  int32_t busy = 0;
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // byte columns and rows, all included
  std::unique_ptr<uint8_t[]> saved;
};
extern std::array<WindowSlot, 4> windowSlots;

// 0; -2 when the slot is busy (or not one of the four); -1 when there is no memory for the
// save, and the slot stays free.
int saveWindowArea(int left, int top, int right, int bottom, int slot);
// saveWindowArea, then a filled box from pixel column left x 8, row top, to pixel column
// right x 8, row bottom. Draws nothing unless the save succeeded.
int openWindow(int left, int top, int right, int bottom, int slot, int fillColour, int edgeStyle);
// Puts the saved screen back and frees the slot; -2 when it was not open.
int closeWindow(int slot);

// An 8 x 16 glyph (16 bytes) at a byte column and row. Opaque paints all 128 pixels of the
// cell, transparent only the glyph's ink.
void drawGlyph(int column, int y, const uint8_t* glyph, int foreground, int background, bool opaque);
// Not used by the setup program: a 16 x 16 glyph of 2 bytes a row (32 bytes), drawn the same way.
void drawGlyph16(int column, int y, const uint8_t* glyph, int foreground, int background, bool opaque);
// Not used by the setup program: copies a 32-byte 16 x 16 glyph over another, or ORs it in.
void mergeGlyph(uint8_t* destination, const uint8_t* source, bool orInto);

// Where printText draws, with what colours; callers set all five before each print.
struct TextCursor {
  int column = 0;
  int row = 0;
  int foreground = 15;
  int background = 0;
  bool opaque = false;
};
extern TextCursor textCursor;

// Draws a NUL-terminated text in the built-in font. A byte of 0x80 or more draws nothing but
// takes its column; a newline goes 16 rows down, back to the left edge. Each glyph drawn
// moves the text cursor's column on by one.
void drawFontText(int column, int y, const char* text, int foreground, int background, bool opaque);
// printf into at most 255 characters, drawn with drawFontText at the text cursor.
[[gnu::format(printf, 1, 2)]] void printText(const char* format, ...);
// Not used by the setup program: a text at the text cursor, whose row counts 16-pixel text
// rows; a tab goes on to the next multiple of 4 columns, nothing is drawn from column 80 on,
// and the cursor then moves to column 1 of the next text row.
void printAtCursor(const char* text);

// Button `index` of a list: a raised box in the fill colour from (x0, y0 + 26 index) to
// (x1, y0 + 26 index + 25), its label centred on `centreColumn`, 5 rows below its top.
void drawMenuItem(int x0, int y0, int centreColumn, int x1, const char* const* labels, int textColour, int fillColour,
                  int index);
// Waits for a menu key. Returns the new index (Up and Left go back, Down and Right on, both
// wrapping), index + 0x80 for Enter, 0xFF for Esc, and 0xFF too once the window is being
// closed. NumLock is kept off, so that the keypad's arrows move the selection too.
int readMenuKey(int index, int count);
// The modal red box with the text and an OK button, until Enter (or the window's closing);
// then the screen under it comes back and keys typed meanwhile are dropped.
void showMessageBox(const char* text);
