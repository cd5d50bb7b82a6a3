/*
 * Shows the run's warning, then throws ProgramEnding if a termination signal has come.
 */
#include "warning_prompt.h"

#include "message_box.h"
#include "termination_signals.h"

void WarningPrompt::showWarning(const std::string &text)
{
    message_box::showWarning(parent_, QString::fromStdString(text));
    if (TerminationSignals::received())
        throw ProgramEnding();
}
