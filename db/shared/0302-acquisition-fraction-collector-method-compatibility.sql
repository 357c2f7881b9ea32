-- The fraction collector's part of an instrument method is its own method type.
INSERT INTO METHODCOMPATIBILITY (INSTTYPENAME, MCTYPENAME) VALUES ('FractionCollector', 'FractionCollector');
