// Keeps the windows library non-empty until its first window lands.
namespace trev { void WindowsLibraryPlaceholder() {} }
