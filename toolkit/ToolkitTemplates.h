// Registers the templates the toolkit's managers are built from (singleton copies, effect players,
// stock dialogs, message texts, particle effects). Call once at start-up, before the first scene.
#pragma once

namespace TovariUtilities {

void RegisterToolkitTemplates();

}  // namespace TovariUtilities
