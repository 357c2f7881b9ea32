-- Whether a project may integrate with the branded detector family (integration algorithms 1 and 2).
ALTER TABLE PROJECTINFO ADD COLUMN ALLOWTARNWICK INTEGER DEFAULT 0 NOT NULL;
