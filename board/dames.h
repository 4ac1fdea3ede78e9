// The shared types of the game: the star board, its points and pieces, and the game object.
#ifndef DAMES_H
#define DAMES_H

// Build flags, fixed per program (defined by each program's main file): TCLTK publishes the
// computer's move in COUP, UNIX allows play by experience and the rebuilding of the semantic space.
extern int TCLTK;
extern int UNIX;

// The sixteen colours of a text console; a piece carries its side's colour.
enum Couleur {
    noir = 0,
    bleu = 1,
    vert = 2,
    cyan = 3,
    rouge = 4,
    violet = 5,
    marron = 6,
    grisclair = 7,
    grisfonce = 8,
    bleuclair = 9,
    vertclair = 10,
    cyanclair = 11,
    rose = 12,
    violetclair = 13,
    jaune = 14,
    blanc = 15
};

// A grid square, column X (0-27) and row Y (0-19). (0, 0) is off the board and stands for
// "no square": an absent jump, a cleared list entry, a search that accepted nothing.
class Point {
public:
    int X;
    int Y;

    Point()
        : X(0)
        , Y(0)
    {
    }
    Point(int x, int y)
        : X(x)
        , Y(y)
    {
    }
    Point(const Point& p) = default;
    ~Point() = default;
    void operator=(Point p)
    {
        X = p.X;
        Y = p.Y;
    }
    int operator==(Point p) const { return X == p.X && Y == p.Y; }
    int operator!=(Point p) const { return X != p.X || Y != p.Y; }
};

// Capacity of every move list and of MP. The generators stop appending when a list is full, so
// nothing is ever written past it; lists that fit come out exactly in search order.
const int NB_MOUVEMENTS = 79;
typedef Point MouvementsPossibles[NB_MOUVEMENTS];

// The move generation's result list. Generators append at the caller's counter; move searches
// clear it first. Not re-entrant: one search at a time.
extern MouvementsPossibles MP;

// Moves (row i, column j) one hole in direction sens; any other code changes nothing.
//   sens: -2 left, -1 right, 1 up-left, 2 up-right, 3 down-left, 4 down-right
void incrij(int& i, int& j, int sens);

class Pion {
public:
    int numero;
    Couleur couleur;
    Point position;
    MouvementsPossibles mouvementspossibles;
    int nbmouvementspossibles;
    Point but;

    // numero stays unset: the game set-up numbers every piece before use.
    Pion();
    Pion(Couleur c, int x, int y);
    Pion(const Pion& p) = default;
    ~Pion() = default;
    // Copies the fields and only the first nbmouvementspossibles list entries; the target's
    // later entries keep what they held.
    void operator=(Pion p);
    // Row first.
    void Placer(int ligne, int colonne);
    // Minus the number of rows between the piece and its goal's row.
    int EvaluePosition() const
    {
        return -(position.Y > but.Y ? position.Y - but.Y : but.Y - position.Y);
    }
    void Afficher();
};

// Cell codes of the board, the one place they are defined.
const int HORS_DAMIER = -10; // outside the star, printed "#"
const int ESPACEUR = -2; // between two holes of a row, printed " "
const int TROU_VIDE = -1; // empty hole, printed "."
const int MARQUE_PASSAGE = -3; // hole already entered by the jump search, printed "-"
const int MARQUE_POSSIBLE = -4; // hole a selected piece can reach, printed ","
// 0 to 59: the number of the piece on the hole, printed as the side digit (code / 10).

const int NB_LIGNES = 20;
const int NB_COLONNES = 28;

// The star laid in a 20 x 28 grid, indexed row first: the cell of p is Plateau[p.Y][p.X]. Rows
// 0, 18, 19 and columns 0, 26, 27 are off-board, so every walk from hole to hole meets an
// off-board cell before it leaves the grid; column -1 (two left of column 1) counts as off-board.
class Damier {
public:
    int Plateau[NB_LIGNES][NB_COLONNES];

    Damier();
    Damier(const Damier& d) = default;
    ~Damier() = default;
    void operator=(const Damier& d1);

    // Every cell off-board, then the 121 empty holes of the star.
    void PoserEtoile();
    void initialiser_Damier();
    void triangle(int i, int j, int k, int incr);
    void Afficher();
    void Effacer_Passage();
    void Effacer_Possibles();
    // Column first; 1 only for an unmarked empty hole. Any position outside the grid gives 0.
    int Vide(int x, int y);

    // Column first. Append the single steps from (x, y), in the order up-left, down-left, left,
    // right, up-right, down-right. Returns 1.
    int SimpleDepl(int x, int y, int& nbpos);
    // Column first. Landing of one symmetric (possibly long) jump, or (0, 0).
    Point saut(int x, int y, int sens);
    // Column first. Append every landing of every jump chain from (x, y), depth first, and leave
    // the passage mark on the start and on every landing. Returns 1.
    int Sauts(int x, int y, int nbsaut, int& nbpos);
    // Column first. The landings of the move from (oldx, oldy) to (newx, newy) as the generators
    // find it, both ends included: the single step, or the chain of jumps by which Sauts, in its
    // own order, first reaches the destination. The piece may stand on either end (before or after
    // the move); marks count as empty holes. Returns the number of points written to chemin (at
    // most NB_MOUVEMENTS + 1), 0 when the destination is not a move of that piece. The board is
    // not changed and MP is not touched.
    int CheminDuCoup(int oldx, int oldy, int newx, int newy, Point* chemin) const;

    // The cell's code, or HORS_DAMIER for any position outside the grid.
    int Case(int ligne, int colonne) const
    {
        if (ligne < 0 || ligne >= NB_LIGNES || colonne < 0 || colonne >= NB_COLONNES)
            return HORS_DAMIER;
        return Plateau[ligne][colonne];
    }
};

const int NB_PIONS = 60;

// The game: the board and the sixty pieces, pions[n].numero == n. Side s owns pieces s*10 to
// s*10+9; sides 0 (top) and 5 (bottom) play, the others are fixed obstacles.
class Rizev_Virovoves {
public:
    Damier damier;
    Pion pions[NB_PIONS];

    Rizev_Virovoves();
    Rizev_Virovoves(const Rizev_Virovoves& r) = default;
    ~Rizev_Virovoves() = default;
    void operator=(Rizev_Virovoves dc);

    // Set-up and display.
    void InitRizev_Virovoves();
    // The goal is passed row first (buty, butx).
    void triangle(
        int num, int fin, Couleur coul, int i, int j, int k, int buty, int butx, int incr);
    // Row first. The cell's code; HORS_DAMIER for a position outside the grid.
    int SurDamier(int i, int j);
    // Column first. Validates nothing: the caller passes a piece 0-59 and a square of the star.
    void DeplacerPion(int numero_pion, int newx, int newy);
    void Afficher();
    void AfficherDeplacement(int numero_pion, int newx, int newy);

    // Move lists and the end of the game.
    // Rewrites p's list and MP, and marks every destination with MARQUE_POSSIBLE on this board.
    void DeplPos(Pion& p);
    // Row first. Clears the marks, then marks the destinations of the piece on that cell
    // without changing the piece. A cell without a piece leaves the board without marks.
    void DeplPossibles(int i, int j);
    int JoueurGagne(int numero);
    int JoueurGagnePresque(int numero);
    int JoueurBloque(int numero);
    int nb_pions_deplacables(int numero);

    // The computer player.
    int EvalueConfig();
    Point ChoisirMeilleurCoup(int numero, int& no_pion, int max, int niveau, int premierappel);
    int Ordi_Jouer_Lsa(int numero, int lsa);
    // The two halves of Ordi_Jouer_Lsa, for a caller that chooses on a copy of the game in the
    // background: the choice (marks cleared, mode message printed, the move chosen, (0, 0) when
    // no candidate was accepted; rand() drawn as the turn draws it), then the move played on a
    // game in the same position (a (0, 0) choice falls back on the first possible move or a pass,
    // the move recorded from the position before it, published in COUP, made). Returns 1.
    Point ChoisirCoupOrdi(int numero, int lsa, int& no_pion);
    int JouerCoupOrdi(int numero, int no_pion, Point coup);
    int Joueur(int numero);

    // Move notation, game record and play by experience.
    void Chin2Dam(int no, int oldx, int oldy, int newx, int newy, char* str);
    void Dam2Chin(int& no, int& oldx, int& oldy, int& newx, int& newy, char* str);
    void memorise_coup(int oldx, int oldy, int newx, int newy);
    Point MeilleurCoupParLExperience(int numero, int& no_pion);
};

// 1 when un > deux, 0 when un < deux, a coin flip on equality; draws one rand() every call.
int randsup(int un, int deux);

#endif
