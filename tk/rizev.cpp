// rizev: the graphical game. Without arguments it starts itself again with its Tk script;
// with arguments Tk's main runs the first one as the script.
#include "lsa/terminal.h"
#include "tk/commandes.h"
#include "tk/lancement.h"

#include <tk.h>

int TCLTK = 1;
int UNIX = 1;

int Tcl_AppInit(Tcl_Interp* interp)
{
    if (Tcl_Init(interp) == TCL_ERROR)
        return TCL_ERROR;
    if (Tk_Init(interp) == TCL_ERROR) {
        // Tk's main would only warn and run the script without Tk, which fails on its first
        // widget with an error that says nothing about the display.
        SignalerSansAffichage(Tcl_GetStringResult(interp));
        Tcl_Exit(1);
    }
    create_commands(interp);
    link_global_variables(interp);
    return TCL_OK;
}

int main(int argc, char* argv[])
{
    lsa::follow_terminal_encoding();
    MettreDossierEnTeteDuPath();
    if (argc == 1)
        return Relancer();
    Tk_Main(argc, argv, Tcl_AppInit);
    return 0;
}
