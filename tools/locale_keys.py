#!/usr/bin/env python3
"""Adds text keys to the eleven language files of content/locale, and checks that they agree.

  locale_keys.py add TEXTS.json   TEXTS.json: {"Localization.key": {"English": "...", ..., "Polish": "..."}}
                                  every key needs a text in all eleven languages; existing keys are replaced
  locale_keys.py check            lists keys missing from a language, empty texts and "{0}" mismatches
"""
import json
import os
import sys

LANGUAGES = ["English", "Chinese", "Russian", "Spanish", "Portuguese", "French",
             "German", "Turkish", "Japanese", "Korean", "Polish"]
LOCALE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "locale")


def path_of(language):
    return os.path.join(LOCALE_DIR, language + ".json")


def read(language):
    path = path_of(language)
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def write(language, texts):
    path = path_of(language)
    temporary = path + ".tmp"
    with open(temporary, "w", encoding="utf-8") as f:
        json.dump(texts, f, ensure_ascii=False, indent=2, sort_keys=True)
        f.write("\n")
    os.replace(temporary, path)


def add(source):
    with open(source, encoding="utf-8") as f:
        new = json.load(f)
    problems = []
    for key, by_language in new.items():
        if not key.startswith("Localization."):
            problems.append(f"{key}: a key begins with 'Localization.'")
        for language in LANGUAGES:
            text = by_language.get(language, "")
            if not isinstance(text, str) or not text.strip():
                problems.append(f"{key}: no {language} text")
        for language in by_language:
            if language not in LANGUAGES:
                problems.append(f"{key}: unknown language {language}")
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    os.makedirs(LOCALE_DIR, exist_ok=True)
    for language in LANGUAGES:
        texts = read(language)
        for key, by_language in new.items():
            texts[key] = by_language[language]
        write(language, texts)
    print(f"added {len(new)} keys to {len(LANGUAGES)} languages")
    return 0


def check():
    files = {language: read(language) for language in LANGUAGES}
    english = files["English"]
    problems = []
    for language, texts in files.items():
        problems += [f"{language}: lacks {k}" for k in sorted(english.keys() - texts.keys())]
        problems += [f"{language}: has {k}, English has not" for k in sorted(texts.keys() - english.keys())]
        problems += [f"{language}: empty text for {k}" for k, t in sorted(texts.items()) if not t.strip()]
        problems += [f"{language}: {{0}} differs from English in {k}" for k, t in sorted(texts.items())
                     if k in english and ("{0}" in t) != ("{0}" in english[k])]
    print("\n".join(problems) if problems else f"{len(english)} keys, all {len(LANGUAGES)} languages agree")
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "add":
        sys.exit(add(sys.argv[2]))
    if len(sys.argv) == 2 and sys.argv[1] == "check":
        sys.exit(check())
    print(__doc__, file=sys.stderr)
    sys.exit(2)
