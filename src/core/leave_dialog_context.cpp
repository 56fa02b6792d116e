/*
 * The closing steps shared by both leaving dialogs: clear the table state after a leave, then go
 * back to the lobby, or end the program when the lobby is gone.
 */
#include "core/leave_dialog_context.h"

#include "core/lobby_contract.h"
#include "core/seams/table_seam.h"
#include "core/session_state.h"
#include "core/table_leave.h"
#include "platform/process_exit.h"
#include "ui/main_form.h"

void LeaveDialogContext::ClearTableAfterLeave()
{
    session.TableReset = 0;
    leave.ResetTableAfterLeave();
    table.ResetHandState();
    table.ResetTableDisplay();
}

void LeaveDialogContext::ReturnToLobby()
{
    if (!lobby.FindLobbyWindow())
        exit.EndProgram();
    form.showMinimized();
    lobby.RestoreLobbyWindow();
}
