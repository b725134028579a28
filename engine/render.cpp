// Placeholder until renderers are written.
namespace engine { void RegisterRenderTypes() {} }
