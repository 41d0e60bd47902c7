#include "translate/TranslateGSDFile.h"

#include "model/ProfileModel.h"
#include "translate/GsdParameters.h"
#include "translate/GsdReader.h"
#include "translate/GsdTextLists.h"
#include "translate/TranslateUtil.h"

#include <exception>

namespace {

const char* const kMandatoryKeywords[] = {"Vendor_Name", "Model_Name"};

}  // namespace

CTranslateGSDFile::CTranslateGSDFile() = default;

CTranslateGSDFile::~CTranslateGSDFile() = default;

int CTranslateGSDFile::Parse()
{
    m_nStatus = TRANSLATE_STATUS_NONE;
    m_arrArguments.clear();
    if (!IsInputOpen()) {
        m_nStatus = TRANSLATE_STATUS_NOT_READABLE;
        return 0;
    }

    QStringList missing;
    for (const char* keyword : kMandatoryKeywords)
        missing.append(QString::fromLatin1(keyword));
    BeginPass();
    while (!missing.isEmpty() && IsInputGood()) {
        const QString keyword = GetGsdKeyword(ReadLogicalLine(*this));
        for (qsizetype i = 0; i < missing.size(); ++i) {
            if (keyword.compare(missing[i], Qt::CaseInsensitive) == 0) {
                missing.removeAt(i);
                break;
            }
        }
    }
    if (missing.isEmpty())
        return 1;

    m_nStatus = TRANSLATE_STATUS_MISSING;
    m_arrArguments = {m_strPath, GetFileExtension(), missing.join(u' ')};
    return 0;
}

int CTranslateGSDFile::Convert(CMSF_Profile_ProfileData* pProfile)
{
    m_nStatus = TRANSLATE_STATUS_NONE;
    m_arrArguments.clear();
    if (!pProfile || !IsInputOpen()) {
        m_nStatus = TRANSLATE_STATUS_NOT_READABLE;
        return 0;
    }

    m_pBlockSection = pProfile->FindSection(QStringLiteral("BlockSection"));
    m_pCommIfSection = pProfile->FindSection(QStringLiteral("CommIfSection"));
    // A foreign file can hold values that the profile model refuses; what
    // was converted up to there stays, and the user is told it is incomplete.
    try {
        ConvertPrmTexts(*this);
        ConvertExtUserPrmData(*this);
        ConvertDiagnosisAreas(*this);
        ConvertReferencesAndModules(*this);
        FillGsdInfoParts(*this, pProfile);
    } catch (const std::exception&) {
        m_nStatus = TRANSLATE_STATUS_CONVERT;
    } catch (...) {
        m_nStatus = TRANSLATE_STATUS_CONVERT;
    }

    if (m_nStatus == TRANSLATE_STATUS_CONVERT) {
        m_arrArguments = {GetFileExtension(), QStringLiteral("Profibus")};
        return 0;
    }
    return 1;
}

void CTranslateGSDFile::BeginPass()
{
    if (!IsInputOpen())
        return;
    if (m_nTextEncoding == 0)
        DecideTextEncoding();
    m_fileInput.seek(0);
}

bool CTranslateGSDFile::IsInputGood()
{
    return IsInputOpen() && !m_fileInput.atEnd();
}

bool CTranslateGSDFile::ReadTextLine(QString& line)
{
    const bool bFirstLine = m_fileInput.pos() == 0;
    QByteArray bytes;
    if (!ReadLine(bytes)) {
        line.clear();
        return false;
    }
    // A byte-order mark would otherwise stick to the first keyword.
    if (bFirstLine && m_nTextEncoding == DESCRIPTION_TEXT_UTF8 && bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    line = DecodeDescriptionText(bytes, m_nTextEncoding);
    return true;
}

void CTranslateGSDFile::DecideTextEncoding()
{
    // A line feed cannot lie inside a UTF-8 sequence, so checking line by
    // line checks the whole file without holding it; a sequence cut short at
    // a line's end is invalid too.
    m_fileInput.seek(0);
    m_nTextEncoding = DESCRIPTION_TEXT_UTF8;
    QByteArray bytes;
    while (ReadLine(bytes)) {
        if (!bytes.isValidUtf8()) {
            m_nTextEncoding = DESCRIPTION_TEXT_WINDOWS_1252;
            break;
        }
    }
}
