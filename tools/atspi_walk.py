#!/usr/bin/python3
"""What a screen reader hears in pinzo, through at-spi as Orca hears it.

Starts the program on a copy of a score file in a home folder of its own,
opens each dialog from its menu with the keyboard (xdotool) and the dialogs
those open with their buttons, and prints role and name of every control
that can take the focus, one per line; a control without a name is marked
"<- NO NAME". Needs at-spi2-core, python3-pyatspi, xdotool,
xvfb and dbus (dbus-run-session):

    dbus-run-session -- xvfb-run -a tools/atspi_walk.py build/app/pinzo data/sample.txt

Exits 1 when a control has no name or a dialog did not open.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import pyatspi

# Each dialog as a user opens it from the menu (menu caption, item caption),
# then the dialogs it leads to inside: the button pressed in the dialog
# (focused, then the space bar). Each is closed by its キャンセル, 閉じる or OK.
DIALOGS = [
    (("編集", "データの追加・修正"), [("投球日", "投球日の設定")]),
    (("編集", "データの削除"), [("削除", "削除の方法")]),
    (("表示", "詳細データ"), []),
    (("表示", "メモ一覧"), []),
    (("設定", "チャート表示"), []),
    (("設定", "カラー表示"), []),
    (("設定", "目標アベレージ"), []),
    (("設定", "データベース"), [("追加(A)", "センター名の条件")]),
    (("設定", "エントリー"), []),
    (("ファイル", "HTML形式で出力する"), []),
    (("ヘルプ", "バージョン情報"), []),
    (("表示", "月間スコア"), None),  # a step: 指定 is for the month view
    (("表示", "指定"), []),
]


def wait_for(what, seconds=10.0):
    end = time.time() + seconds
    while time.time() < end:
        found = what()
        if found:
            return found
        time.sleep(0.2)
    return None


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def windows(app):
    shown = []
    for w in app:
        try:
            if w.getState().contains(pyatspi.STATE_SHOWING):
                shown.append(w)
        except Exception:
            pass
    return shown


def heard(window):
    """(role, name) of every focusable, shown control under window."""
    lines = []

    def walk(node, depth):
        if node is None or depth > 40:
            return
        try:
            state = node.getState()
            role = node.getRoleName()
            name = node.name or ""
        except Exception:
            return
        if not state.contains(pyatspi.STATE_SHOWING):
            return
        # A tab widget (a filler here) hands its focus to its tabs.
        if state.contains(pyatspi.STATE_FOCUSABLE) and node.getRole() not in (
            pyatspi.ROLE_FILLER,
            pyatspi.ROLE_MENU_ITEM,
            pyatspi.ROLE_MENU,
            pyatspi.ROLE_TABLE_CELL,
            pyatspi.ROLE_LIST_ITEM,
        ):
            lines.append((role, name))
        # A table's or list's rows are heard as the user moves through them.
        if node.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_LIST, pyatspi.ROLE_TREE_TABLE):
            return
        for i in range(node.childCount):
            walk(node.getChildAtIndex(i), depth + 1)

    walk(window, 0)
    return lines


def report(title, lines):
    print(f"== {title}")
    unnamed = 0
    for role, name in lines:
        has_word = any(c.isalnum() for c in name)
        unnamed += 0 if has_word else 1
        print(f"  {role}: \"{name}\"" + ("" if has_word else "  <- NO NAME"))
    return unnamed


def keys(sequence, window):
    """Presses keys in the window (there is no window manager to give it the focus)."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + window.name + "$"],
                           capture_output=True, text=True).stdout.split()
    if found:
        subprocess.run(["xdotool", "windowfocus", "--sync", found[-1]], check=False)
    for key in sequence.split():
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=False)
        time.sleep(0.4)


def find(node, role):
    if node.getRole() == role:
        return node
    for i in range(node.childCount):
        found = find(node.getChildAtIndex(i), role)
        if found:
            return found
    return None


def menu_keys(window, menu_caption, item_caption):
    """The keys that choose the item as a user does: the menu's mnemonic,
    Down over the items before it that can be chosen, Return."""
    bar = find(window, pyatspi.ROLE_MENU_BAR)
    for i in range(bar.childCount):
        top = bar.getChildAtIndex(i)
        if not top.name.startswith(menu_caption):
            continue
        mnemonic = top.name[top.name.index("(") + 1].lower()
        menu = top.getChildAtIndex(0)
        downs = 0
        for j in range(menu.childCount):
            item = menu.getChildAtIndex(j)
            if item.name.startswith(item_caption):
                if not item.getState().contains(pyatspi.STATE_ENABLED):
                    return None
                return f"alt+{mnemonic}" + " Down" * downs + " Return"
            if item.name and item.getState().contains(pyatspi.STATE_ENABLED):
                downs += 1
    return None


def buttons(window):
    """The shown push buttons of window by name."""
    found = {}

    def walk(node):
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.getState().contains(pyatspi.STATE_SHOWING):
            found.setdefault(node.name, node)
        for i in range(node.childCount):
            walk(node.getChildAtIndex(i))

    walk(window)
    return found


def press(window, caption):
    """Presses a button as a keyboard user does: focus on it, then space.
    (Its at-spi action would wait for the dialog it opens to close.)"""
    button = buttons(window).get(caption)
    if button is None:
        return False
    if button.getState().contains(pyatspi.STATE_FOCUSABLE):
        button.queryComponent().grabFocus()
        time.sleep(0.3)
        keys("space", window)
    else:
        # A tool button takes no focus: its action, left waiting.
        def act():
            try:
                button.queryAction().doAction(0)
            except Exception:
                pass  # no answer until the dialog closes

        threading.Thread(target=act, daemon=True).start()
    return True


def close(window):
    """Closes a dialog with its キャンセル (else 閉じる, else OK) button, else Escape."""
    try:
        buttons_ = buttons(window)
    except Exception:
        return  # gone already
    for caption in ("キャンセル", "閉じる", "OK"):
        if caption in buttons_:
            buttons_[caption].queryAction().doAction(0)
            return
    keys("Escape", window)


def new_window(app, before):
    def found():
        for w in windows(app):
            if w not in before:
                return w
        return None

    return wait_for(found)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 64
    program, score_file = os.path.abspath(sys.argv[1]), sys.argv[2]
    home = tempfile.mkdtemp(prefix="pinzo-atspi-")
    book = os.path.join(home, os.path.basename(score_file))
    shutil.copy(score_file, book)
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    started = subprocess.Popen([program, book], env=env, cwd=home)
    unnamed = 0
    try:
        app = wait_for(lambda: application(started.pid), 20)
        if app is None:
            print("the program did not appear on the accessibility bus", file=sys.stderr)
            return 2
        main_window = wait_for(lambda: next((w for w in windows(app) if w.name.startswith("ピンゾー")), None), 20)
        time.sleep(3)  # the greeting goes
        unnamed += report(main_window.name, heard(main_window))
        for (menu, item), inner in DIALOGS:
            opening = menu_keys(main_window, menu, item)
            before = windows(app)
            if opening:
                keys(opening, main_window)
            if inner is None:
                time.sleep(1)
                continue
            dialog = new_window(app, before) if opening else None
            if dialog is None:
                print(f"== {menu} > {item}: did not open ({opening})")
                unnamed += 1
                continue
            time.sleep(0.5)
            unnamed += report(f"{dialog.name} ({menu} > {item})", heard(dialog))
            for button, inner_title in inner:
                inside = windows(app)
                nested = new_window(app, inside) if press(dialog, button) else None
                if nested is None:
                    print(f"== {inner_title}: did not open ({button})")
                    unnamed += 1
                    continue
                time.sleep(0.5)
                unnamed += report(f"{nested.name} ({item} > {button})", heard(nested))
                close(nested)
                wait_for(lambda: nested not in windows(app), 5)
            close(dialog)
            if not wait_for(lambda: dialog not in windows(app), 5):
                print(f"== {dialog.name} is still open; left are: {[w.name for w in windows(app)]}")
    finally:
        started.terminate()
        try:
            started.wait(5)
        except subprocess.TimeoutExpired:
            started.kill()
        shutil.rmtree(home, ignore_errors=True)
    print(f"unnamed controls: {unnamed}")
    return 1 if unnamed else 0


if __name__ == "__main__":
    sys.exit(main())
