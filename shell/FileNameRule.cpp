#include "shell/FileNameRule.h"

#include "core/UnsafeNameChars.h"
#include "platform/Message.h"
#include "shell/resource/ResourceIds.h"

int RefuseUnsafeNameChars(const QString& path)
{
    if (!HoldsUnsafeNameChar(path))
        return 0;
    ShowMessage({}, IDS_NAME_CONTROL_CHAR, MB_ICONINFORMATION);
    return 1;
}
