#pragma once
// Generated markup as data: an ordered list of pieces, each a text and the ink it is shown in.
// Builders return a Markup; insertMarkup() writes it at the caret of the source surface.

#include <QList>
#include <QString>

enum class Ink : unsigned char {
    Normal = 0, // ordinary text, and everything the author types
    Tag = 1,    // markup in general
    Link = 2,   // the markup of hyperlinks
    Picture = 3,
    Script = 4,
};

struct Piece
{
    QString text;
    Ink ink = Ink::Normal;
    bool operator==(const Piece &) const = default;
};

class Markup
{
public:
    Markup &tag(const QString &text) { return add(text, Ink::Tag); }
    Markup &text(const QString &text) { return add(text, Ink::Normal); }
    Markup &link(const QString &text) { return add(text, Ink::Link); }
    Markup &picture(const QString &text) { return add(text, Ink::Picture); }
    Markup &add(const QString &text, Ink ink)
    {
        m_pieces.append({text, ink});
        return *this;
    }

    const QList<Piece> &pieces() const { return m_pieces; }
    bool isEmpty() const { return m_pieces.isEmpty(); }
    // All pieces joined, as they land in the page.
    QString plainText() const
    {
        QString s;
        for (const Piece &p : m_pieces)
            s += p.text;
        return s;
    }
    bool operator==(const Markup &) const = default;

private:
    QList<Piece> m_pieces;
};
