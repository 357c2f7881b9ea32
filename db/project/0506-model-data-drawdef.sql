-- Report group definitions of this project: a group's kind, size, text and font stored under a
-- name. Names are unique without regard to case: NAME_KEY holds the name in capitals.
CREATE TABLE DRAWDEF (
    NAME_KEY VARCHAR(30) NOT NULL PRIMARY KEY,
    NAME VARCHAR(30) NOT NULL,
    TYPE INTEGER NOT NULL,
    DEFINITION BLOB NOT NULL
);
