/*
 * Shows the program's texts beside an information icon and, below them, the display names of one
 * profile type and its device models. The constructor builds the whole box once, and two static
 * helpers turn the type into plain strings, so the dialog keeps no pointer to the type. A null
 * type or null resource module does not stop the box: the texts that depend on it stay empty.
 */
#include "shell/AboutDlg.h"

#include "core/CommonUtility.h"
#include "core/SystemSetting.h"
#include "platform/ResourceModule.h"
#include "shell/resource/ResourceIds.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(const _PROFILE_TYPE* pType, const CResourceModule* pResources, QWidget* pParent)
    : QDialog(pParent)
{
    // Every text of the box comes from the resource module's dialog 100.
    auto text = [pResources](int control) {
        return pResources ? pResources->DialogText(IDD_ABOUTBOX, control) : QString();
    };
    setWindowTitle(text(0));

    auto* pIcon = new QLabel(this);
    pIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto* pProgram = new QLabel(text(IDC_ABOUT_PROGRAM), this);
    auto* pNote = new QLabel(text(IDC_ABOUT_COPYRIGHT), this);
    pNote->setWordWrap(true);
    m_pProfileType = new QLabel(ProfileTypeText(pType), this);
    m_pProfileType->setProperty("id", IDC_ABOUT_PROFILE_TYPE);
    m_pDeviceModels = new QLabel(DeviceModelsText(pType), this);
    m_pDeviceModels->setProperty("id", IDC_ABOUT_DEVICE_MODELS);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // Replaces Qt's own caption with the text of control 1, which is empty without a resource
    // module.
    if (QPushButton* pOk = pButtons->button(QDialogButtonBox::Ok))
        pOk->setText(text(1));
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* pFacts = new QFormLayout;
    pFacts->addRow(text(IDC_ABOUT_PROFILE_TYPE_CAPTION), m_pProfileType);
    pFacts->addRow(text(IDC_ABOUT_DEVICE_MODELS_CAPTION), m_pDeviceModels);
    auto* pTexts = new QVBoxLayout;
    pTexts->addWidget(pProgram);
    pTexts->addWidget(pNote);
    pTexts->addLayout(pFacts);
    // Layouts made without a parent pass to the dialog when they are nested under pLayout.
    auto* pRow = new QHBoxLayout;
    pRow->addWidget(pIcon, 0, Qt::AlignTop);
    pRow->addLayout(pTexts, 1);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pRow);
    pLayout->addWidget(pButtons);
    setSizeGripEnabled(false);
}

// The second format family's plug-ins call themselves "rXM"; users know the
// format by the main family's name.
QString CAboutDlg::ProfileTypeText(const _PROFILE_TYPE* pType)
{
    if (!pType)
        return QString();
    const QString name = pType->DisplayValue;
    // The version is part of the compared name, so each one has its own mapping: 2.0 is shown as
    // 2.2, while 1.1 keeps its number.
    if (CCommonUtility::IsSamePluginName(name, QStringLiteral("rXM [2.0]")))
        return QStringLiteral("KVD+[2.2]");
    if (CCommonUtility::IsSamePluginName(name, QStringLiteral("rXM [1.1]")))
        return QStringLiteral("KVD+[1.1]");
    return name;
}

QString CAboutDlg::DeviceModelsText(const _PROFILE_TYPE* pType)
{
    QString text;
    if (!pType)
        return text;
    // Contents A, B, C give "C\nB\nA\n"; an empty list gives an empty string.
    for (qsizetype i = pType->Contents.size() - 1; i >= 0; --i)
        text += pType->Contents[i]->DisplayValue + QLatin1Char('\n');
    return text;
}
