/*
 * Collects labels for the command-label rule, which reports a 0 as a duplicate.
 */
#include "plugins/device_model/VXNEOrrery_EX_5.0/DeviceModelPlugin.h"

int CDeviceModelPlugin::AddLabelIfNew(const QString& label)
{
    if (m_arrLabel.contains(label, Qt::CaseInsensitive))
        return 0;
    m_arrLabel.append(label);
    return 1;
}
