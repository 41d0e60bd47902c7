/*
 * Keeps one process-wide output pointer that callers can swap and later restore.
 */
#include "translate/TranslateOutput.h"

namespace {

// Not owned; replacing it deletes nothing.
ITranslateOutput* g_pOutput = nullptr;

}  // namespace

ITranslateOutput* SetTranslateOutput(ITranslateOutput* pOutput)
{
    ITranslateOutput* pPrevious = g_pOutput;
    g_pOutput = pOutput;
    return pPrevious;
}

ITranslateOutput* GetTranslateOutput()
{
    return g_pOutput;
}
