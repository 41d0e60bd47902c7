#include "core/EventGuard.h"

#include "core/PluginCall.h"
#include "model/ProfileException.h"
#include "platform/Message.h"

#include <QString>

#include <exception>

namespace {
// Our own text: the command failed in a way nothing else reports.
constexpr unsigned IDS_UNEXPECTED_ERROR = 31000;
// A plug-in failed in a call and said why (or that it did not say).
constexpr unsigned IDS_PLUGIN_FAILED = 31002;
}

bool RunGuarded(const std::function<void()>& handler) noexcept
{
    try {
        try {
            handler();
            return true;
        } catch (const CPluginsNotLoadedError&) {
            ShowMessage({}, IDS_PLUGINS_NOT_LOADED, MB_ICONERROR);
        } catch (const CPluginCallError& e) {
            ShowMessage({QString::fromLocal8Bit(e.what())}, IDS_PLUGIN_FAILED, MB_ICONERROR);
        } catch (const CMSF_Profile_ExceptionBase& e) {
            ShowMessage({QStringLiteral("0x%1").arg(e.GetCode(), 0, 16)}, IDS_UNEXPECTED_ERROR, MB_ICONERROR);
        } catch (const std::exception& e) {
            ShowMessage({QString::fromLocal8Bit(e.what())}, IDS_UNEXPECTED_ERROR, MB_ICONERROR);
        } catch (...) {
            ShowMessage({QStringLiteral("?")}, IDS_UNEXPECTED_ERROR, MB_ICONERROR);
        }
    } catch (...) {
        // The report itself failed; there is nobody left to tell.
    }
    return false;
}
