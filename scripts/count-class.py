#!/usr/bin/env python3
"""Counts a class declaration: its lines, and the statements of its public part that declare
data members and functions.

    scripts/count-class.py HEADER CLASS

A statement ends at a semicolon outside braces, or with the closing brace of an inline body;
it declares a function when a parenthesis opens before any '=' or '{' (an initialiser such as
'= nullptr' or '{}' makes it data). Access labels, Q_OBJECT and friend lines are no statements.
"""
import re
import sys


def class_text(source, name):
    m = re.search(r'^class\s+' + re.escape(name) + r'\b[^;{]*\{', source, re.M)
    if not m:
        sys.exit(f'no class {name}')
    depth, i = 1, m.end()
    while depth:
        c = source[i]
        depth += c == '{'
        depth -= c == '}'
        i += 1
    end = source.index(';', i) + 1
    return source[m.start():end], source[m.end():i - 1]


def strip_comments(text):
    text = re.sub(r'/\*.*?\*/', ' ', text, flags=re.S)
    return re.sub(r'//[^\n]*', '', text)


def statements(body):
    access = 'private'
    current, depth = '', 0
    for c in body:
        current += c
        if c == '{':
            depth += 1
        elif c == '}':
            depth -= 1
            if depth == 0 and '(' in current.split('{')[0] and '=' not in current.split('{')[0]:
                yield access, current.strip()
                current = ''
        elif c == ';' and depth == 0:
            yield access, current.strip()
            current = ''
        elif c == ':' and depth == 0:
            label = current.strip()
            m = re.fullmatch(r'(?:.*\s)?(public|protected|private)\s*(?:slots\s*)?:', label, re.S)
            if m:
                access = m.group(1)
                current = ''


def is_function(statement):
    head = re.split(r'[={]', statement, maxsplit=1)[0]
    return '(' in head


def main():
    path, name = sys.argv[1], sys.argv[2]
    with open(path, encoding='utf-8') as f:
        source = f.read()
    whole, body = class_text(source, name)
    data = functions = 0
    for access, s in statements(strip_comments(body)):
        s = re.sub(r'^\s*Q_OBJECT\s*', '', s).strip()
        if access != 'public' or not s or s.startswith('friend ') or s == ';':
            continue
        if is_function(s):
            functions += 1
        else:
            data += 1
    print(f'{name}: {whole.count(chr(10)) + 1} lines, {data} public data member statements, '
          f'{functions} public function statements')


main()
