' the index
