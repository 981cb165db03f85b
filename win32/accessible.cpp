#include "win32/accessible.h"

#include <ole2.h>
#include <oleacc.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "translation/translation.h"
#include "win32/text.h"
#include "winutil/screen_reader.h"

namespace win32 {
namespace {

using layout::Kind;

// The accessibility library and the few calls of the automation and COM
// ones that the objects need, loaded when a screen reader first asks (a
// program that imported COM would load it, and what it needs, at start).
struct Library {
  decltype(&::LresultFromObject) lresultFromObject = nullptr;
  decltype(&::CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
  decltype(&::SysAllocStringLen) sysAllocStringLen = nullptr;
  decltype(&::CoInitializeEx) coInitializeEx = nullptr;
  bool Loaded() const {
    return lresultFromObject != nullptr && createStdAccessibleObject != nullptr && sysAllocStringLen != nullptr;
  }
};

template <typename Function>
void Resolve(HMODULE module, const char* name, Function& function) {
  if (module == nullptr) return;
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const Library& Oleacc() {
  static const Library library = [] {
    Library loaded;
    HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
    HMODULE oleaut = LoadLibraryW(L"oleaut32.dll");
    HMODULE com = LoadLibraryW(L"ole32.dll");
    Resolve(oleacc, "LresultFromObject", loaded.lresultFromObject);
    Resolve(oleacc, "CreateStdAccessibleObject", loaded.createStdAccessibleObject);
    Resolve(oleaut, "SysAllocStringLen", loaded.sysAllocStringLen);
    Resolve(com, "CoInitializeEx", loaded.coInitializeEx);
    // Objects handed to another process are called through COM on this
    // thread, which keeps it started from here on.
    if (loaded.coInitializeEx != nullptr) loaded.coInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    return loaded;
  }();
  return library;
}

HRESULT Text(const std::wstring& text, BSTR* out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (text.empty()) return S_FALSE;
  *out = Oleacc().sysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

void SetEmpty(VARIANT* v) { v->vt = VT_EMPTY; }
void SetId(VARIANT* v, long id) {
  v->vt = VT_I4;
  v->lVal = id;
}
void SetObject(VARIANT* v, IDispatch* object) {
  v->vt = VT_DISPATCH;
  v->pdispVal = object;
}

bool IsContainerKind(Kind kind) { return kind == Kind::kFrame || kind == Kind::kPanel; }

// A label with no spoken name whose text has no letter or digit (the colon
// between the hour and the minute) is decoration, left out of the tree, as
// the Qt windows leave it out (qt/accessible_parts.cpp).
bool IsDecoration(const layout::Row& row, std::wstring_view shown) {
  if (row.kind != Kind::kLabel || !row.spoken.empty()) return false;
  return std::none_of(shown.begin(), shown.end(), [](wchar_t c) { return IsCharAlphaNumericW(c) != FALSE; });
}

// A caption without the marks of its access key ("&Done": "Done"; "&&": "&").
std::wstring WithoutAccessMark(std::wstring_view caption) {
  std::wstring plain;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == L'&' && i + 1 < caption.size()) ++i;
    plain += caption[i];
  }
  return plain;
}

LONG RoleFor(layout::Role role) {
  switch (role) {
    case layout::Role::kPushButton:
      return ROLE_SYSTEM_PUSHBUTTON;
    case layout::Role::kCheckBox:
      return ROLE_SYSTEM_CHECKBUTTON;
    case layout::Role::kRadioButton:
      return ROLE_SYSTEM_RADIOBUTTON;
    case layout::Role::kGrouping:
      return ROLE_SYSTEM_GROUPING;
    case layout::Role::kStaticText:
      return ROLE_SYSTEM_STATICTEXT;
    case layout::Role::kEditableText:
      return ROLE_SYSTEM_TEXT;
    case layout::Role::kComboBox:
      return ROLE_SYSTEM_COMBOBOX;
    case layout::Role::kGraphic:
      return ROLE_SYSTEM_GRAPHIC;
    case layout::Role::kSeparator:
      return ROLE_SYSTEM_SEPARATOR;
  }
  return ROLE_SYSTEM_CLIENT;
}

std::string_view Translated(std::string_view text) { return text.empty() ? text : translation::Text(text); }

// The controls a container (nullptr: the window) holds, as read.
std::vector<Control*> ChildrenOf(Form& form, const Control* container) {
  std::vector<Control*> children;
  const std::string_view name = container != nullptr ? container->row->name : std::string_view{};
  for (const layout::Row* row : layout::ReadingOrder(form.Layout(), name)) {
    Control* control = form.Find(row->name);
    if (control != nullptr && !IsDecoration(*row, Widen(form.Text(*control)))) children.push_back(control);
  }
  return children;
}

HWND ContainerWindowOf(Form& form, const Control& control) {
  return control.container != nullptr && control.container->window != nullptr ? control.container->window
                                                                              : form.Window();
}

// Whether the window and every window holding it up to the form's are
// enabled.
bool EnabledUpTo(HWND window, HWND top) {
  for (HWND level = window; level != nullptr; level = GetParent(level)) {
    if (IsWindowEnabled(level) == FALSE) return false;
    if (level == top) break;
  }
  return true;
}

class Node;
Node* MakeNode(const std::shared_ptr<Form*>& form, HWND window, Control* self);

// One object: the form's window (`self_` nullptr), a frame or a panel,
// whose children are its rows, or a control with a window of its own (for
// a list with typing, also its text part).
class Node final : public IAccessible {
public:
  Node(std::shared_ptr<Form*> form, HWND window, Control* self, IAccessible* standard)
      : form_(std::move(form)), window_(window), self_(self), standard_(standard) {}
  ~Node() {
    if (standard_ != nullptr) standard_->Release();
  }
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch: screen readers call the interface directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (parent == nullptr) return E_POINTER;
    *parent = nullptr;
    Form* form = Alive();
    if (form == nullptr) return E_FAIL;
    if (self_ == nullptr) return standard_ != nullptr ? standard_->get_accParent(parent) : S_FALSE;
    if (IsTextPart()) {
      *parent = MakeNode(form_, self_->window, self_);
      return *parent != nullptr ? S_OK : E_FAIL;
    }
    Control* container = self_->container;
    *parent = MakeNode(form_, container != nullptr ? container->window : form->Window(), container);
    return *parent != nullptr ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    Form* form = Alive();
    if (form == nullptr) return E_FAIL;
    if (!IsContainer()) {
      *count = HasTextPart() ? 1 : 0;
      return S_OK;
    }
    *count = static_cast<LONG>(ChildrenOf(*form, self_).size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    Form* form = Alive();
    if (form == nullptr) return E_FAIL;
    if (!IsContainer()) {
      if (!HasTextPart() || child.vt != VT_I4 || child.lVal != 1) return E_INVALIDARG;
      *object = MakeNode(form_, self_->focusWindow, self_);
      return *object != nullptr ? S_OK : E_FAIL;
    }
    Control* target = nullptr;
    if (!Child(*form, child, target) || target == nullptr) return E_INVALIDARG;
    if (target->window == nullptr) return S_FALSE;  // a simple element of this object
    *object = MakeNode(form_, target->window, target);
    return *object != nullptr ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return Property(child, name, &IAccessible::get_accName, [this](Form& form, Control* target) {
      if (target == nullptr) {
        if (!form.Layout().spoken.empty()) return Widen(Translated(form.Layout().spoken));
        wchar_t title[256] = L"";
        GetWindowTextW(form.Window(), title, 256);
        return std::wstring(title);
      }
      return NameOf(form, *target);
    });
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return Property(child, description, &IAccessible::get_accDescription, [](Form&, Control* target) {
      if (target == nullptr) return std::wstring();
      return Widen(Translated(target->heard.description));
    });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return Property(child, value, &IAccessible::get_accValue, [](Form& form, Control* target) {
      if (target == nullptr || !target->heard.valueIsText) return std::wstring();
      return Widen(form.Text(*target));
    });
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (role == nullptr) return E_POINTER;
    SetEmpty(role);
    Form* form = Alive();
    if (form == nullptr) return E_FAIL;
    Control* target = nullptr;
    if (!Target(*form, child, target)) return Delegate(&IAccessible::get_accRole, child, role);
    if (target == nullptr) {
      SetId(role, GetWindow(form->Window(), GW_OWNER) != nullptr ? ROLE_SYSTEM_DIALOG : ROLE_SYSTEM_CLIENT);
    } else if (IsSelf(child) && IsTextPart()) {
      SetId(role, ROLE_SYSTEM_TEXT);
    } else {
      SetId(role, RoleFor(target->heard.role));
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (state == nullptr) return E_POINTER;
    SetEmpty(state);
    Form* form = Alive();
    if (form == nullptr) return E_FAIL;
    Control* target = nullptr;
    if (!Target(*form, child, target) || target == nullptr) return Delegate(&IAccessible::get_accState, child, state);
    SetId(state, StateOf(*form, *target));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    if (help == nullptr) return E_POINTER;
    *help = nullptr;
    return IsSelf(child) && standard_ != nullptr ? standard_->get_accHelp(child, help) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
    if (file != nullptr) *file = nullptr;
    if (topic != nullptr) *topic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
    if (keys == nullptr) return E_POINTER;
    *keys = nullptr;
    if (Alive() == nullptr) return E_FAIL;
    // The system's objects of the controls with windows know their access keys.
    return IsSelf(child) && standard_ != nullptr ? standard_->get_accKeyboardShortcut(child, keys) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (focus == nullptr) return E_POINTER;
    SetEmpty(focus);
    Form* form = Alive();
    if (form == nullptr) return E_FAIL;
    if (!IsContainer()) return standard_ != nullptr ? standard_->get_accFocus(focus) : S_FALSE;
    Control* focused = form->FindByWindow(GetFocus());
    if (focused == nullptr) return S_FALSE;
    if (focused == self_) {
      SetId(focus, CHILDID_SELF);
      return S_OK;
    }
    return Among(*form, focused, focus);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (selection == nullptr) return E_POINTER;
    SetEmpty(selection);
    if (Alive() == nullptr) return E_FAIL;
    return !IsContainer() && standard_ != nullptr ? standard_->get_accSelection(selection) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (action == nullptr) return E_POINTER;
    *action = nullptr;
    if (Alive() == nullptr) return E_FAIL;
    return IsSelf(child) && standard_ != nullptr ? standard_->get_accDefaultAction(child, action) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    Form* form = Alive();
    if (form == nullptr) return E_FAIL;
    Control* target = nullptr;
    if ((flags & SELFLAG_TAKEFOCUS) != 0 && Target(*form, child, target) && target != nullptr &&
        target->focusWindow != nullptr) {
      form->Focus(*target);
      return S_OK;
    }
    return !IsContainer() && standard_ != nullptr ? standard_->accSelect(flags, child) : DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
    *left = *top = *width = *height = 0;
    Form* form = Alive();
    if (form == nullptr) return E_FAIL;
    Control* target = nullptr;
    if (!Target(*form, child, target))
      return standard_ != nullptr ? standard_->accLocation(left, top, width, height, child) : E_INVALIDARG;
    RECT box{};
    if (target == nullptr || target->window != nullptr) {
      GetWindowRect(target == nullptr ? window_ : target->window, &box);
    } else {
      box = target->place;
      MapWindowPoints(ContainerWindowOf(*form, *target), HWND_DESKTOP, reinterpret_cast<POINT*>(&box), 2);
    }
    *left = box.left;
    *top = box.top;
    *width = box.right - box.left;
    *height = box.bottom - box.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    if (end == nullptr) return E_POINTER;
    SetEmpty(end);
    Form* form = Alive();
    if (form == nullptr) return E_FAIL;
    if (!IsContainer()) return standard_ != nullptr ? standard_->accNavigate(direction, start, end) : S_FALSE;
    const std::vector<Control*> children = ChildrenOf(*form, self_);
    long index = 0;  // 1-based; 0: none
    if (IsSelf(start)) {
      if (direction == NAVDIR_FIRSTCHILD && !children.empty()) index = 1;
      else if (direction == NAVDIR_LASTCHILD && !children.empty()) index = static_cast<long>(children.size());
      else return standard_ != nullptr ? standard_->accNavigate(direction, start, end) : S_FALSE;
    } else {
      if (start.vt != VT_I4 || start.lVal < 1 || start.lVal > static_cast<long>(children.size())) return E_INVALIDARG;
      const bool forward = direction == NAVDIR_NEXT || direction == NAVDIR_DOWN || direction == NAVDIR_RIGHT;
      const bool back = direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP || direction == NAVDIR_LEFT;
      if (!forward && !back) return E_INVALIDARG;
      index = start.lVal + (forward ? 1 : -1);
      if (index < 1 || index > static_cast<long>(children.size())) return S_FALSE;
    }
    return ChildVariant(*form, children, index, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
    if (hit == nullptr) return E_POINTER;
    SetEmpty(hit);
    Form* form = Alive();
    if (form == nullptr) return E_FAIL;
    RECT box{};
    GetWindowRect(window_, &box);
    const POINT screen{x, y};
    if (PtInRect(&box, screen) == FALSE) return S_FALSE;
    if (!IsContainer()) {
      if (standard_ != nullptr && SUCCEEDED(standard_->accHitTest(x, y, hit)) && hit->vt != VT_EMPTY) return S_OK;
      SetId(hit, CHILDID_SELF);
      return S_OK;
    }
    POINT client = screen;
    ScreenToClient(form->Window(), &client);
    Control* under = form->SurfaceAt(client);
    if (under == nullptr || under == self_) {
      SetId(hit, CHILDID_SELF);
      return S_OK;
    }
    if (Among(*form, under, hit) == S_OK) return S_OK;
    SetId(hit, CHILDID_SELF);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    Form* form = Alive();
    if (form == nullptr) return E_FAIL;
    Control* target = nullptr;
    if (Target(*form, child, target) && target != nullptr && target->window == nullptr &&
        target->row->kind == Kind::kImage && form->HasAction()) {
      form->RequestAction(*target);
      return S_OK;
    }
    if (Target(*form, child, target) && target != nullptr && target->window != nullptr && !IsTextPart()) {
      const Kind kind = target->row->kind;
      if (kind == Kind::kButton || kind == Kind::kCheck || kind == Kind::kOption) {
        // What a click does, after the caller has its answer (a button may
        // open a modal window).
        PostMessageW(target->window, BM_CLICK, 0, 0);
        return S_OK;
      }
    }
    return IsSelf(child) && standard_ != nullptr ? standard_->accDoDefaultAction(child) : DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
  Form* Alive() const { return *form_ != nullptr && IsWindow(window_) != FALSE ? *form_ : nullptr; }
  bool IsContainer() const { return self_ == nullptr || IsContainerKind(self_->row->kind); }
  // A list with typing's text part: its own window, named as the list is.
  bool IsTextPart() const { return self_ != nullptr && self_->window != nullptr && window_ != self_->window; }
  // A list with typing: its one child is its text part (the system's
  // object would add its button and its list, which Wine leaves unnamed).
  bool HasTextPart() const {
    return self_ != nullptr && self_->row->kind == Kind::kCombo && !IsTextPart() && self_->focusWindow != nullptr &&
           self_->focusWindow != self_->window;
  }
  static bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

  // The control a child id of a container stands for; false when it is none.
  bool Child(Form& form, const VARIANT& child, Control*& target) const {
    if (child.vt != VT_I4 || child.lVal < 1) return false;
    const std::vector<Control*> children = ChildrenOf(form, self_);
    if (child.lVal > static_cast<long>(children.size())) return false;
    target = children[static_cast<std::size_t>(child.lVal - 1)];
    return true;
  }
  // The control an id asks about: this object's own (nullptr for the
  // window), or one of a container's children; false when the id is none
  // of those (a part the system's object knows).
  bool Target(Form& form, const VARIANT& child, Control*& target) const {
    if (IsSelf(child)) {
      target = self_;
      return true;
    }
    return IsContainer() && Child(form, child, target);
  }

  static std::wstring NameOf(Form& form, const Control& control) {
    switch (control.heard.name) {
      case layout::NameFrom::kShownText:
        return Widen(form.Text(control));
      case layout::NameFrom::kSpoken:
        return Widen(Translated(control.row->spoken));
      case layout::NameFrom::kCaption:
        break;
    }
    return WithoutAccessMark(Widen(form.Text(control)));
  }

  LONG StateOf(Form& form, const Control& control) const {
    LONG state = 0;
    const Kind kind = control.row->kind;
    if (control.window == nullptr) {
      if (!control.shown || IsWindowVisible(ContainerWindowOf(form, control)) == FALSE) state |= STATE_SYSTEM_INVISIBLE;
      if (kind == Kind::kLabel) state |= STATE_SYSTEM_READONLY;
      if (control.pressed) state |= STATE_SYSTEM_CHECKED | STATE_SYSTEM_PRESSED;
      return state;
    }
    if (IsWindowVisible(control.window) == FALSE) state |= STATE_SYSTEM_INVISIBLE;
    if (!EnabledUpTo(control.window, form.Window())) state |= STATE_SYSTEM_UNAVAILABLE;
    if (layout::TakesFocus(kind)) {
      state |= STATE_SYSTEM_FOCUSABLE;
      if (control.focusWindow != nullptr && GetFocus() == control.focusWindow) state |= STATE_SYSTEM_FOCUSED;
    }
    if ((kind == Kind::kCheck || kind == Kind::kOption) && form.IsChecked(control)) state |= STATE_SYSTEM_CHECKED;
    if ((control.row->state & layout::kDefaultButton) != 0) state |= STATE_SYSTEM_DEFAULT;
    return state;
  }

  // A control held (at any depth) by this container, as the child of this
  // object that holds it: its id where it is drawn, else its object.
  HRESULT Among(Form& form, Control* control, VARIANT* out) const {
    Control* level = control;
    while (level != nullptr && level->container != self_) level = level->container;
    if (level == nullptr) return S_FALSE;
    const std::vector<Control*> children = ChildrenOf(form, self_);
    for (std::size_t i = 0; i < children.size(); ++i)
      if (children[i] == level) return ChildVariant(form, children, static_cast<long>(i + 1), out);
    return S_FALSE;
  }
  HRESULT ChildVariant(Form&, const std::vector<Control*>& children, long index, VARIANT* out) const {
    Control* child = children[static_cast<std::size_t>(index - 1)];
    if (child->window == nullptr) {
      SetId(out, index);
      return S_OK;
    }
    Node* node = MakeNode(form_, child->window, child);
    if (node == nullptr) return E_FAIL;
    SetObject(out, node);
    return S_OK;
  }

  template <typename Get>
  HRESULT Property(const VARIANT& child, BSTR* out, HRESULT (STDMETHODCALLTYPE IAccessible::*standard)(VARIANT, BSTR*),
                   Get get) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    Form* form = Alive();
    if (form == nullptr) return E_FAIL;
    Control* target = nullptr;
    if (!Target(*form, child, target))
      return standard_ != nullptr ? (standard_->*standard)(child, out) : E_INVALIDARG;
    return Text(get(*form, target), out);
  }
  HRESULT Delegate(HRESULT (STDMETHODCALLTYPE IAccessible::*standard)(VARIANT, VARIANT*), const VARIANT& child,
                   VARIANT* out) {
    return standard_ != nullptr ? (standard_->*standard)(child, out) : E_INVALIDARG;
  }

  std::shared_ptr<Form*> form_;
  HWND window_;
  Control* self_;
  IAccessible* standard_;  // the system's object of the same window, for what it knows better
  ULONG references_ = 1;
};

Node* MakeNode(const std::shared_ptr<Form*>& form, HWND window, Control* self) {
  const Library& library = Oleacc();
  if (!library.Loaded() || window == nullptr) return nullptr;
  IAccessible* standard = nullptr;
  if (FAILED(library.createStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                               reinterpret_cast<void**>(&standard))))
    standard = nullptr;
  return new Node(form, window, self, standard);
}

}  // namespace

bool AnswerGetObject(Form& form, HWND window, Control* control, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) return false;
  Node* node = MakeNode(form.Alive(), window, control);
  if (node == nullptr) return false;
  result = Oleacc().lresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(node));
  node->Release();
  return true;
}

long ChildId(Form& form, const Control& control) {
  const std::vector<Control*> children = ChildrenOf(form, control.container);
  for (std::size_t i = 0; i < children.size(); ++i)
    if (children[i] == &control) return static_cast<long>(i + 1);
  return 0;
}

}  // namespace win32
