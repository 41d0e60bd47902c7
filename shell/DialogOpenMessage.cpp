/*
 * Shows a notice made of string resources and turns the way the user leaves it into a result code.
 * The constructor builds the widgets and lets OnInitDialog fill them; OnOK and reject then end the
 * dialog with different codes. The dialog itself does not touch the settings: StopShowing is a
 * separate static step for the caller to take when DoModal returns 0.
 */
#include "shell/DialogOpenMessage.h"

#include "core/CommonUtility.h"
#include "platform/AtomicFile.h"
#include "platform/Message.h"
#include "platform/XmlDocument.h"
#include "platform/StringTable.h"
#include "shell/resource/ResourceIds.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// BuildMessageText counts from the first id to the last, so the six strings must keep consecutive
// ids in reading order.
constexpr unsigned IDS_OPEN_MESSAGE_FIRST = 63468;
constexpr unsigned IDS_OPEN_MESSAGE_LAST = 63473;
// The box's own caption.
constexpr unsigned IDS_DONT_SHOW_AGAIN = 63474;

}  // namespace

CDialogOpenMessage::CDialogOpenMessage(QWidget* pParent) : QDialog(pParent)
{
    // Only the button leaves it: no Close box in the caption.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(LoadResourceString(IDS_APP_TITLE));

    m_pIcon = new QLabel(this);
    m_pIcon->setObjectName(QStringLiteral("992"));
    m_pMessage = new QLabel(this);
    m_pMessage->setObjectName(QStringLiteral("991"));
    m_pMessage->setWordWrap(true);
    m_pMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pDontShow = new QCheckBox(LoadResourceString(IDS_DONT_SHOW_AGAIN), this);
    m_pDontShow->setObjectName(QStringLiteral("993"));
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CDialogOpenMessage::OnOK);

    auto* pText = new QHBoxLayout;
    pText->addWidget(m_pIcon, 0, Qt::AlignTop);
    pText->addWidget(m_pMessage, 1);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pText);
    pLayout->addSpacing(8);
    pLayout->addWidget(m_pDontShow);
    pLayout->addWidget(pButtons);
    // Comes last because it writes to the message and icon labels created above.
    OnInitDialog();
}

QString CDialogOpenMessage::BuildMessageText()
{
    // The first string stands as a paragraph of its own, followed by an empty line; the others
    // take one line each, with no line break after the last.
    QString text = LoadResourceString(IDS_OPEN_MESSAGE_FIRST) + QStringLiteral("\n\n");
    for (unsigned id = IDS_OPEN_MESSAGE_FIRST + 1; id <= IDS_OPEN_MESSAGE_LAST; ++id) {
        text += LoadResourceString(id);
        if (id != IDS_OPEN_MESSAGE_LAST)
            text += QLatin1Char('\n');
    }
    return text;
}

void CDialogOpenMessage::OnInitDialog()
{
    m_pMessage->setText(BuildMessageText());
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    m_pIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(size, size));
    m_pMessage->setMinimumWidth(420);
}

int CDialogOpenMessage::DoModal()
{
    return exec();
}

void CDialogOpenMessage::OnOK()
{
    // The ticked case returns 0, the same value as QDialog::Rejected, so a caller must not read 0
    // as a cancelled dialog.
    done(m_pDontShow->isChecked() ? 0 : IDOK);
}

// Esc must not read as "ticked": QDialog's rejection is 0.
void CDialogOpenMessage::reject()
{
    done(IDCANCEL);
}

void CDialogOpenMessage::StopShowing(CCommonUtility& utility)
{
    _ST_SYSTEM_SETTING* pSetting = utility.m_pSystemSetting;
    if (!pSetting)
        return;
    QString failed = utility.GetSettingsFilePath();
    pSetting->ShowOpenMessage = QStringLiteral("0");
    // Saving can fail by a nonzero result or by an exception. Both end up below the try block, and
    // only a result of 0 returns early with the new setting kept.
    try {
        if (utility.SaveSettings() == 0)
            return;
    } catch (const CXmlError& error) {
        // The system's reason is added to the path only when the error carries a code; otherwise
        // the message names the file alone.
        if (error.SystemError() != 0)
            failed += QStringLiteral(": ") + CAtomicFile::ErrorText(error.SystemError());
    } catch (...) {
    }
    // The value in memory goes back as well, or a later save of the settings would switch the
    // notice off after the user was told that it failed.
    pSetting->ShowOpenMessage = QStringLiteral("1");
    ShowMessage({LoadResourceString(IDS_WORD_SAVE), failed}, IDS_WRITE_FAILED, MB_ICONERROR);
}
