#include "shell/FileNameRule.h"

#include "platform/Message.h"
#include "shell/resource/ResourceIds.h"

#include <algorithm>

bool HoldsControlOrLineBreak(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar ch) {
        switch (ch.category()) {
        case QChar::Other_Control:        // C0, DEL, C1 (NEL among them)
        case QChar::Separator_Line:       // U+2028
        case QChar::Separator_Paragraph:  // U+2029
            return true;
        default:
            return false;
        }
    });
}

int RefuseControlCharacters(const QString& path)
{
    if (!HoldsControlOrLineBreak(path))
        return 0;
    ShowMessage({}, IDS_NAME_CONTROL_CHAR, MB_ICONINFORMATION);
    return 1;
}
