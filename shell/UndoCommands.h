#pragma once

namespace kvora {

struct AppContext;

// "Отменить": takes back the last fund operation or clearing after a question, No the default.
void UndoLastOperation(AppContext& app);

} // namespace kvora
