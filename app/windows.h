#pragma once
// The owner of the program's windows.

#include <functional>
#include <memory>
#include <utility>

class AboutBox;
class FractionCalculator;
class GraphField;
class GraphWindow;
class MainWindow;
class MenuWindow;
class RadixDialog;
class TapeModel;
class TapeWindow;
class TriangleWindow;

namespace velkor {

class WindowSet {
public:
    enum class Start {
        // Every window at once, in their order: the main window, the menu
        // window, the graph window, its field, the radix dialog, the about
        // box, the fraction calculator, the triangle solver, the tape window.
        // All start hidden.
        Complete,
        // The main window with only what its first frame shows; the rest of
        // it, and the secondary windows in their order, come when first
        // needed, and stand where they belong from the start.
        FirstFrame,
    };

    explicit WindowSet(Start start = Start::Complete);
    // Destroys the windows in the reverse order of their creation: the
    // secondary windows first, the main window last.
    ~WindowSet();
    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

    // The windows as they are: a secondary window is none until the
    // secondary windows are created. Asking here creates nothing.
    MainWindow* mainWindow() const;
    MenuWindow* menuWindow() const;
    GraphWindow* graphWindow() const;
    GraphField* graphField() const;
    RadixDialog* radixDialog() const;
    AboutBox* aboutBox() const;
    FractionCalculator* fractionCalculator() const;
    TriangleWindow* triangleWindow() const;
    TapeWindow* tapeWindow() const;
    // The finished calculations: they are kept from the start, whether the
    // tape window exists or not.
    TapeModel& tape() const;

    // Creates the secondary windows in their order, unless they exist.
    void createSecondaryWindows();
    // Creates the secondary windows and places them, as the first request
    // for one of them does, unless they exist.
    void prepareSecondaryWindows();
    // Runs once the secondary windows are created and placed on a request
    // (before the window asked for shows).
    void setSecondaryWindowsHook(std::function<void()> hook) { secondaryWindowsHook_ = std::move(hook); }

private:
    class Directory;
    // The menu key of the main window shows the menu window.
    void showMenuWindow();
    // The menu window's "Лента", F4 and the popup menu's "Лента" show the
    // tape window.
    void showTapeWindow();
    // How the windows stand to one another: the menu window glued to the
    // main window and the field under the graph window, secondary windows
    // that are hidden when closed, the modal boxes of the main window, and
    // minimising together. A window added later is connected here.
    void connectWindows();

    std::unique_ptr<Directory> directory_;
    bool createOnRequest_ = false;
    std::function<void()> secondaryWindowsHook_;
    std::unique_ptr<TapeModel> tape_;
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<MenuWindow> menuWindow_;
    std::unique_ptr<GraphWindow> graphWindow_;
    std::unique_ptr<GraphField> graphField_;
    std::unique_ptr<RadixDialog> radixDialog_;
    std::unique_ptr<AboutBox> aboutBox_;
    std::unique_ptr<FractionCalculator> fractionCalculator_;
    std::unique_ptr<TriangleWindow> triangleWindow_;
    std::unique_ptr<TapeWindow> tapeWindow_;
};

}  // namespace velkor
