-- The cash system's option row of the member database, a single row: cardyesno '需要' makes a
-- payment by stored-value card ask for the card's password; any other value asks for none.
-- A new database asks for it.
CREATE TABLE xy_yesno (
    cardyesno VARCHAR(20)
);
GO
INSERT INTO xy_yesno (cardyesno) VALUES ('需要');
GO
