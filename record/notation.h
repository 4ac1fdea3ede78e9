// The move text and the possibles list published to the Tk script (members Chin2Dam and
// Dam2Chin of Rizev_Virovoves, declared in board/dames.h).
//
// Move text: exactly 14 characters, no trailing blank, e.g. "56 10 14 09 13":
//   0-1 piece   3-4 old column   6-7 old row   9-10 new column   12-13 new row
// each field two decimal digits, blanks at 2, 5, 8 and 11. A negative value is written "00"
// (conv_ent_to_str writes it "0"); a value above 99 keeps its last two digits (123 is "23"),
// so the text never grows past its 14 characters. Real values (pieces below 60, columns below
// 28, rows below 20) always fit. Dam2Chin reads each pair as 10 * (c1 - '0') + (c2 - '0'),
// digits or not (a non-digit gives a value outside 0-99), and never reads past the text's NUL:
// a shorter text reads as if padded with '0', a null text as the empty one.
//
// Possibles list: one item "P<row>-<column> " per cell holding MARQUE_POSSIBLE, rows 0 to 19
// and within a row columns 0 to 27, row before column, no leading zeros: "P13-9 P13-11 ".
// Cut to the first 999 characters (never reached by marks on holes: 121 items of at most 7).
#ifndef NOTATION_H
#define NOTATION_H

const int TAILLE_COUP = 15;
const int TAILLE_POSS = 1000;

// Buffers of TAILLE_COUP and TAILLE_POSS bytes, allocated by the graphical program at every new
// game with Tcl's allocator; null in the console program, where nothing is published. Chin2Dam
// skips a null buffer, fills the other one whole (text, then NULs to the last byte) and never
// writes past its capacity.
extern char* COUP;
extern char* POSS;

// Writes the move text of (no, oldx, oldy, newx, newy), as laid out above, and its NUL into
// texte, which holds TAILLE_COUP bytes; returns texte. The one place the text is made: Chin2Dam
// publishes it, the hint and the tournament's game log show it.
char* TexteDuCoup(int no, int oldx, int oldy, int newx, int newy, char* texte);

#endif
