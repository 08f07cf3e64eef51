#include "engine/render/gl/gl_imgui.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "engine/render/gl/gl_program.h"

namespace engine::gl::imgui {

void ensureReady(void*& context, bool& ready) {
    ImGuiContext* current = ImGui::GetCurrentContext();
    if (!current) return;
    // The backend keeps its state in the context: a new context (even at the same
    // address) has none and needs the backend again.
    if (ImGui::GetIO().BackendRendererUserData) return;
    ImGui_ImplOpenGL3_Init(glslVersionLine());
    ImGui_ImplOpenGL3_NewFrame(); // makes the font texture now
    context = current;
    ready = true;
}

int render(void*& context, bool& ready) {
    ImGuiContext* current = ImGui::GetCurrentContext();
    if (!current) return 0;
    ensureReady(context, ready);
    ImDrawData* data = ImGui::GetDrawData();
    if (!data || !data->Valid || data->CmdListsCount == 0) return 0;
    ImGui_ImplOpenGL3_NewFrame();
    // Lists built before the backend made the font texture carry no texture: they mean
    // the font atlas (the first frame after the widget layer appeared).
    const ImTextureID font = ImGui::GetIO().Fonts->TexID;
    for (int i = 0; i < data->CmdListsCount; ++i)
        for (ImDrawCmd& cmd : data->CmdLists[i]->CmdBuffer)
            if (!cmd.TextureId && !cmd.UserCallback) cmd.TextureId = font;
    ImGui_ImplOpenGL3_RenderDrawData(data);
    int calls = 0;
    for (int i = 0; i < data->CmdListsCount; ++i)
        calls += data->CmdLists[i]->CmdBuffer.Size;
    return calls;
}

void shutdown(void*& context, bool& ready) {
    if (ready && context && ImGui::GetCurrentContext() == context &&
        ImGui::GetIO().BackendRendererUserData)
        ImGui_ImplOpenGL3_Shutdown();
    context = nullptr;
    ready = false;
}

} // namespace engine::gl::imgui
